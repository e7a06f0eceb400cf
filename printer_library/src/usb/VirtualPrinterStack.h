// SPDX-License-Identifier: Apache-2.0
// The virtual printer: one device, "Virtual Printer", whose writes become job
// files (job-0001.bin, job-0002.bin, ...) in a directory. It lets the program
// and its tests run without hardware.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "usb/UsbStack.h"

namespace zarvo {

struct VirtualPrinterConfig {
    static constexpr uint16_t defaultVendorId = 0x5A52;
    static constexpr uint16_t defaultProductId = 0x0832;

    std::filesystem::path directory;
    uint16_t vendorId = defaultVendorId;
    uint16_t productId = defaultProductId;

    // From ZARVO_VIRTUAL_PRINTER (the directory), ZARVO_VIRTUAL_PRINTER_VID and
    // ZARVO_VIRTUAL_PRINTER_PID; none when the directory is not set.
    static std::optional<VirtualPrinterConfig> fromEnvironment();
};

class VirtualPrinterStack : public UsbStack {
  public:
    explicit VirtualPrinterStack(VirtualPrinterConfig config);

    UsbResult devices(UsbDeviceList &out) override;
    void watchArrivals(uint16_t, uint16_t) override {}
    void stopWatchingArrivals() override {}
    UsbDeviceList takeArrivals() override { return {}; }

  private:
    VirtualPrinterConfig config_;
};

// Stores `length` bytes as the next job file of `directory` (created when
// missing), never replacing an existing file. Returns the file's path, or
// nothing after writing the reason to standard error.
std::optional<std::filesystem::path> storeJob(const std::filesystem::path &directory,
                                              const uint8_t *data, std::size_t length);

} // namespace zarvo
