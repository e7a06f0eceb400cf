// SPDX-License-Identifier: Apache-2.0
// The USB stack of a real machine: libusb-1.0. Arrivals come from libusb's
// hot-plug notifications, handled whenever the library is called.
#pragma once

#include <libusb.h>

#include <memory>
#include <vector>

#include "usb/UsbStack.h"

namespace zarvo {

class LibusbStack : public UsbStack {
  public:
    // Each bulk transfer carries at most this many bytes, so the write
    // timeout bounds the time the printer may take per piece of a job.
    static constexpr std::size_t maxTransferBytes = 64 * 1024;

    LibusbStack();
    ~LibusbStack() override;
    LibusbStack(const LibusbStack &) = delete;
    LibusbStack &operator=(const LibusbStack &) = delete;

    UsbResult devices(UsbDeviceList &out) override;
    void watchArrivals(uint16_t vendorId, uint16_t productId) override;
    void stopWatchingArrivals() override;
    UsbDeviceList takeArrivals() override;

  private:
    static int LIBUSB_CALL onArrival(libusb_context *context, libusb_device *device,
                                     libusb_hotplug_event event, void *self);

    std::shared_ptr<libusb_context> context_;
    int initError_ = 0;
    bool watching_ = false;
    libusb_hotplug_callback_handle arrivalCallback_ = 0;
    std::vector<libusb_device *> arrived_; // each holds a reference
};

} // namespace zarvo
