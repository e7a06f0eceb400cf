// SPDX-License-Identifier: Apache-2.0
#include "LibraryFixture.h"

#include "zarvo_mac.h"

std::shared_ptr<zarvo::fake::DeviceState>
LibraryFixture::selectPrinter(zarvo::fake::DeviceSpec spec, int32_t headWidth)
{
    auto device = bus->plugIn(std::move(spec));
    capture([&] {
        USBDevices();
        // The device plugged in last is taken to sit at the end of the list: with three attached,
        // position 2.
        setPrinter(static_cast<int32_t>(bus->attachedCount()) - 1, headWidth);
    });
    return device;
}
