// SPDX-License-Identifier: Apache-2.0
#include "usb/UsbStack.h"

namespace zarvo {

// Answers pipe queries from the endpoint list already read, so no open device is needed.
UsbResult UsbDevice::pipeCount(const UsbInterface &interface, uint8_t &out)
{
    out = static_cast<uint8_t>(interface.endpoints.size());
    return UsbResult::ok();
}

UsbResult UsbDevice::pipeProperties(const UsbInterface &interface, int pipeRef, UsbEndpoint &out)
{
    // Pipe numbers start at 1: with two endpoints, 1 and 2 are valid, 0 and 3 are notFound.
    if (pipeRef < 1 || static_cast<std::size_t>(pipeRef) > interface.endpoints.size())
        return UsbResult::failed(UsbError::notFound, -1);
    out = interface.endpoints[static_cast<std::size_t>(pipeRef) - 1];
    return UsbResult::ok();
}

} // namespace zarvo
