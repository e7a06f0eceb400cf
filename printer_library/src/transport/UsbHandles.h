// SPDX-License-Identifier: Apache-2.0
// The handles behind the exported `dev`, `interface` and DeviceAdded's
// iterator. Each releases what it holds when destroyed.
#pragma once

#include <memory>

#include "usb/UsbStack.h"
#include "zarvo_mac.h"

// Ties opening and claiming to object lifetime: whoever opens or claims sets the flag, and the
// destructor undoes only what the flag records.
struct zarvo_usb_device {
    explicit zarvo_usb_device(std::unique_ptr<zarvo::UsbDevice> device) : usb(std::move(device)) {}
    ~zarvo_usb_device()
    {
        if (isOpen)
            usb->close();
    }
    zarvo_usb_device(const zarvo_usb_device &) = delete;
    zarvo_usb_device &operator=(const zarvo_usb_device &) = delete;

    std::unique_ptr<zarvo::UsbDevice> usb;
    bool isOpen = false;
};

struct zarvo_usb_interface {
    zarvo_usb_interface(zarvo::UsbDevice &owner, zarvo::UsbInterface description)
        : device(owner), usb(std::move(description))
    {
    }
    ~zarvo_usb_interface()
    {
        // Runs before the members are destroyed, while the description passed to release() still
        // exists.
        if (isClaimed)
            device.release(usb);
    }
    zarvo_usb_interface(const zarvo_usb_interface &) = delete;
    zarvo_usb_interface &operator=(const zarvo_usb_interface &) = delete;

    // Borrowed, not owned: the device has to outlive this handle, because the destructor may still
    // call release() on it.
    zarvo::UsbDevice &device;
    zarvo::UsbInterface usb;
    bool isClaimed = false;
};

struct zarvo_usb_iterator {
    zarvo::UsbDeviceList devices;
};
