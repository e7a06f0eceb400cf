// SPDX-License-Identifier: Apache-2.0
// The printer the library holds open, shared by selection, writing and
// release. The exported `dev` and `interface` mirror it.
#pragma once

#include <memory>

#include "transport/UsbHandles.h"

namespace zarvo::transport {

// The interface is declared last so that it is released before its device
// is closed.
struct OpenPrinter {
    std::unique_ptr<zarvo_usb_device> device;
    std::unique_ptr<zarvo_usb_interface> interface;
};

OpenPrinter &openPrinter();
// Copies the open printer to the exported `dev` and `interface`.
void publishOpenPrinter();

} // namespace zarvo::transport
