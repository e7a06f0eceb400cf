// SPDX-License-Identifier: Apache-2.0
#include <memory>

#include "usb/LibusbStack.h"
#include "usb/UsbStack.h"
#include "usb/VirtualPrinterStack.h"

namespace zarvo {
namespace {

// Keeps the one stack in use: chosen at the first usbStack() call, then returned by later calls
// until installUsbStack() replaces it.
std::unique_ptr<UsbStack> &currentStack()
{
    static std::unique_ptr<UsbStack> stack;
    return stack;
}

} // namespace

UsbStack &usbStack()
{
    std::unique_ptr<UsbStack> &stack = currentStack();
    if (!stack) {
        if (auto virtualPrinter = VirtualPrinterConfig::fromEnvironment())
            stack = std::make_unique<VirtualPrinterStack>(std::move(*virtualPrinter));
        else
            stack = std::make_unique<LibusbStack>();
    }
    return *stack;
}

void installUsbStack(std::unique_ptr<UsbStack> stack)
{
    // Destroys the previous stack, so references to it end here. Installing null makes the next
    // usbStack() choose again.
    currentStack() = std::move(stack);
}

} // namespace zarvo
