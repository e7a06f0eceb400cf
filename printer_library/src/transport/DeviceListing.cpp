// SPDX-License-Identifier: Apache-2.0
// Listing the attached USB devices into `devices` and `productIds`.
#include <cstdio>
#include <cstring>
#include <string>

#include "transport/PrinterTransport.h"
#include "usb/UsbStack.h"

namespace zarvo::transport {

uint16_t *listDevices()
{
    UsbDeviceList all;
    if (const UsbResult listed = usbStack().devices(all); !listed) {
        std::fprintf(stderr, "Error: %d\n", listed.code);
        return productIds;
    }
    int count = 0;
    for (const auto &usb : all) {
        if (count >= maxListedDevices)
            break;
        std::string name;
        if (!usb->name(name)) {
            std::fputs("Error getting device name\n", stderr);
            continue;
        }
        // A device this library (or another program) holds is still
        // listed; so is one this user may not open yet.
        const UsbResult opened = usb->open();
        if (!opened && opened.error != UsbError::exclusiveAccess &&
            opened.error != UsbError::accessDenied) {
            std::fprintf(stderr, "Could not open device (error: %d)\n", opened.code);
            continue;
        }
        uint16_t vendorId = 0;
        uint16_t productId = 0;
        const bool vendorRead = static_cast<bool>(usb->vendorId(vendorId));
        const bool productRead = vendorRead && usb->productId(productId);
        if (opened)
            usb->close();
        if (!vendorRead || !productRead) {
            std::fputs(vendorRead ? "Error getting Product ID\n" : "Error getting Vendor ID\n",
                       stderr);
            continue;
        }
        zarvo_device_record &record = devices[count];
        record.vendorId = vendorId;
        record.productId = productId;
        std::memset(record.name, 0, sizeof record.name);
        std::strncpy(record.name, name.c_str(), sizeof record.name - 1);
        productIds[count] = productId;
        std::printf("%04X\n", productId);
        ++count;
    }
    for (int i = 0; i < count; ++i)
        std::printf("Device Name: %s, Vendor ID: %04X, Product ID: %04X\n", devices[i].name,
                    devices[i].vendorId, devices[i].productId);
    productIds[count] = 0;
    return productIds;
}

std::string productIdText()
{
    std::string text;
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
