// SPDX-License-Identifier: Apache-2.0
// Listing the attached USB devices into `devices` and `productIds`.
#include <cstdio>
#include <cstring>
#include <string>

#include "log/Log.h"
#include "transport/PrinterTransport.h"
#include "usb/UsbStack.h"

namespace zarvo::transport {

// Fills the exported `devices` and `productIds` tables from the attached USB devices and turns the
// product IDs into text. Both tables use the same index, and a device that fails a check takes no
// slot, so the entries stay contiguous. A zero in `productIds` marks the end, which productIdText
// relies on.
uint16_t *listDevices()
{
    UsbDeviceList all;
    if (const UsbResult listed = usbStack().devices(all); !listed) {
        logProblem("Error: %d", listed.code);
        // When listing fails, the tables keep their earlier content.
        return productIds;
    }
    int count = 0;
    for (const auto &usb : all) {
        if (count >= maxListedDevices)
            break;
        std::string name;
        if (!usb->name(name)) {
            logLine(LogLevel::problem, "Error getting device name");
            continue;
        }
        // A device this library (or another program) holds is still
        // listed; so is one this user may not open yet.
        const UsbResult opened = usb->open();
        // Opening is only a probe: a device that is busy or not permitted stays in the list, while
        // other failures drop it.
        if (!opened && opened.error != UsbError::exclusiveAccess &&
            opened.error != UsbError::accessDenied) {
            logProblem("Could not open device (error: %d)", opened.code);
            continue;
        }
        uint16_t vendorId = 0;
        uint16_t productId = 0;
        const bool vendorRead = static_cast<bool>(usb->vendorId(vendorId));
        // The product ID is read only after the vendor ID succeeded, so the message below names
        // the read that failed.
        const bool productRead = vendorRead && usb->productId(productId);
        if (opened)
            usb->close();
        if (!vendorRead || !productRead) {
            logLine(LogLevel::problem,
                    vendorRead ? "Error getting Product ID" : "Error getting Vendor ID");
            continue;
        }
        zarvo_device_record &record = devices[count];
        record.vendorId = vendorId;
        record.productId = productId;
        // Clearing first and copying at most size - 1 bytes keeps a long name terminated.
        std::memset(record.name, 0, sizeof record.name);
        std::strncpy(record.name, name.c_str(), sizeof record.name - 1);
        productIds[count] = productId;
        logInfo("%04X", productId);
        ++count;
    }
    for (int i = 0; i < count; ++i)
        logInfo("Device Name: %s, Vendor ID: %04X, Product ID: %04X", devices[i].name,
                devices[i].vendorId, devices[i].productId);
    // Written after the last entry; with no devices it lands in slot 0 and makes the list empty.
    productIds[count] = 0;
    return productIds;
}

std::string productIdText()
{
    std::string text;
    // Stops at the first zero or at the table's end. IDs 0x1A and 0x2B give "001A, 002B".
    for (int i = 0; i < ZARVO_DEVICE_TABLE_SIZE && productIds[i] != 0; ++i) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%04X", productIds[i]);
        if (!text.empty())
            text += ", ";
        text += digits;
    }
    return text;
}

} // namespace zarvo::transport
