// SPDX-License-Identifier: Apache-2.0
// An in-memory USB stack for the tests: devices with scripted names, ids,
// interfaces and failures, plugged in and out at will, recording what is
// written to them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "usb/UsbStack.h"

namespace zarvo::fake {

// A scripted outcome of one bulk transfer: the bytes it moves and its result.
struct TransferOutcome {
    std::size_t moves = 0;
    UsbResult result;
};

struct DeviceSpec {
    std::string name = "Fake Printer";
    uint16_t vendorId = 0x5A52;
    uint16_t productId = 0x0832;
    uint32_t locationId = 0x14100000;
    uint8_t configurations = 1;
    std::vector<UsbInterface> interfaces = {printerInterface()};

    // Failures of single operations (success when left alone).
    UsbResult nameResult, vendorResult, productResult, locationResult, configurationCountResult,
        interfacesResult;
    UsbResult openResult, claimResult, pipeCountResult;
    int failingPipe = 0; // pipe whose properties cannot be read

    // Each transfer moves at most the next of these sizes (cyclic; all when
    // empty), unless an outcome is scripted for it.
    std::vector<std::size_t> pieceSizes;
    std::deque<TransferOutcome> scriptedTransfers;
    // Every transfer throws std::bad_alloc, as a stack short of memory might.
    bool transfersThrow = false;

    // A bidirectional printer-class interface: pipe 1 bulk IN, pipe 2 bulk OUT.
    static UsbInterface printerInterface(uint8_t interfaceClass = printerInterfaceClass,
                                         uint8_t number = 0);
};

// What happened to one device.
struct DeviceState {
    explicit DeviceState(DeviceSpec deviceSpec) : spec(std::move(deviceSpec)) {}

    DeviceSpec spec;
    bool attached = true;
    int openHandles = 0;
    int claimedInterfaces = 0;
    int clearedHalts = 0;
    std::vector<uint8_t> received;
    std::vector<std::size_t> transfers; // bytes moved by each transfer
    std::size_t nextPiece = 0;
};

class FakeBus {
  public:
    std::shared_ptr<DeviceState> plugIn(DeviceSpec spec);
    void unplug(const std::shared_ptr<DeviceState> &device);
    std::size_t attachedCount() const { return attached_.size(); }

    // Fails the next listing with this code.
    int32_t failListingWith = 0;

  private:
    friend class FakeUsbStack;

    std::vector<std::shared_ptr<DeviceState>> attached_;
    bool watching_ = false;
    uint16_t watchedVendor_ = 0;
    uint16_t watchedProduct_ = 0;
    std::vector<std::shared_ptr<DeviceState>> arrived_;
};

class FakeUsbStack : public UsbStack {
  public:
    explicit FakeUsbStack(std::shared_ptr<FakeBus> bus) : bus_(std::move(bus)) {}

    UsbResult devices(UsbDeviceList &out) override;
    void watchArrivals(uint16_t vendorId, uint16_t productId) override;
    void stopWatchingArrivals() override;
    UsbDeviceList takeArrivals() override;

  private:
    std::shared_ptr<FakeBus> bus_;
};

} // namespace zarvo::fake
