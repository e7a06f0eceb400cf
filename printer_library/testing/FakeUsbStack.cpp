// SPDX-License-Identifier: Apache-2.0
#include "FakeUsbStack.h"

#include <algorithm>
#include <new>
#include <utility>

namespace zarvo::fake {
namespace {

// Simulates a USB bus in memory so that printing code can run against scripted devices. The bus
// keeps one shared DeviceState for each device, and both the listing and the pickup of arrivals
// wrap it in new FakeDevice handles. Handles on the same device therefore see each other's opens
// and claims through that state. A write gets through only after open and then claim on the same
// handle, and its bytes are appended to the state, where a test can read them back.
constexpr int32_t notOpenCode = -100;
constexpr int32_t goneCode = -101;
constexpr int32_t exclusiveCode = -102;
constexpr int32_t pipeCode = -103;

class FakeDevice : public UsbDevice {
  public:
    explicit FakeDevice(std::shared_ptr<DeviceState> state) : state_(std::move(state)) {}
    ~FakeDevice() override { close(); }
    // A copy would run close() a second time and subtract the same open and claims twice from the
    // shared counts.
    FakeDevice(const FakeDevice &) = delete;
    FakeDevice &operator=(const FakeDevice &) = delete;

    UsbResult name(std::string &out) override
    {
        // The value is filled in even when the scripted result is a failure; the other getters
        // below do the same.
        out = state_->spec.name;
        return state_->spec.nameResult;
    }
    UsbResult vendorId(uint16_t &out) override
    {
        out = state_->spec.vendorId;
        return state_->spec.vendorResult;
    }
    UsbResult productId(uint16_t &out) override
    {
        out = state_->spec.productId;
        return state_->spec.productResult;
    }
    UsbResult locationId(uint32_t &out) override
    {
        out = state_->spec.locationId;
        return state_->spec.locationResult;
    }
    UsbResult configurationCount(uint8_t &out) override
    {
        out = state_->spec.configurations;
        return state_->spec.configurationCountResult;
    }
    UsbResult interfaces(std::vector<UsbInterface> &out) override
    {
        out = state_->spec.interfaces;
        return state_->spec.interfacesResult;
    }
    UsbResult open() override
    {
        // Being unplugged is checked first, so it outranks a scripted openResult.
        if (!state_->attached)
            return UsbResult::failed(UsbError::noDevice, goneCode);
        if (!state_->spec.openResult)
            return state_->spec.openResult;
        // Like the real thing: a device whose interface someone claimed
        // cannot be opened a second time.
        if (!open_ && state_->claimedInterfaces > 0)
            return UsbResult::failed(UsbError::exclusiveAccess, exclusiveCode);
        // Opening an open handle again succeeds without being counted, so a single close()
        // balances any number of opens.
        if (!open_)
            ++state_->openHandles;
        open_ = true;
        return UsbResult::ok();
    }
    // Gives back only what this handle took: with two claims here and claimedInterfaces at 2, the
    // count drops to 0. A repeated call changes nothing, so the destructor may follow an explicit
    // close().
    void close() override
    {
        if (open_)
            --state_->openHandles;
        open_ = false;
        state_->claimedInterfaces -= claims_;
        claims_ = 0;
    }
    UsbResult claim(const UsbInterface &) override
    {
        if (!open_)
            return UsbResult::failed(UsbError::other, notOpenCode);
        if (!state_->spec.claimResult)
            return state_->spec.claimResult;
        ++claims_;
        ++state_->claimedInterfaces;
        return UsbResult::ok();
    }
    void release(const UsbInterface &) override
    {
        // A release without a claim is ignored, which keeps the shared count from going negative.
        if (claims_ > 0) {
            --claims_;
            --state_->claimedInterfaces;
        }
    }
    UsbResult pipeCount(const UsbInterface &interface, uint8_t &out) override
    {
        UsbDevice::pipeCount(interface, out);
        return state_->spec.pipeCountResult;
    }
    UsbResult pipeProperties(const UsbInterface &interface, int pipeRef, UsbEndpoint &out) override
    {
        // Pipes are numbered from 1, so the default failingPipe of 0 fails none.
        if (pipeRef == state_->spec.failingPipe)
            return UsbResult::failed(UsbError::other, pipeCode);
        return UsbDevice::pipeProperties(interface, pipeRef, out);
    }
    UsbResult bulkWrite(const UsbInterface &, const UsbEndpoint &, const uint8_t *data,
                        std::size_t length, std::size_t &transferred,
                        std::chrono::milliseconds) override
    {
        transferred = 0;
        if (!state_->attached)
            return UsbResult::failed(UsbError::noDevice, goneCode);
        if (!open_ || claims_ == 0)
            return UsbResult::failed(UsbError::other, notOpenCode);
        DeviceSpec &spec = state_->spec;
        // Thrown before a scripted outcome is taken, so the script stays intact.
        if (spec.transfersThrow)
            throw std::bad_alloc();
        TransferOutcome outcome{length, UsbResult::ok()};
        // A scripted outcome is used up by one transfer and leaves nextPiece alone. Otherwise the
        // sizes repeat: with pieceSizes {3, 5}, three writes of 10 bytes move 3, 5 and 3.
        if (!spec.scriptedTransfers.empty()) {
            outcome = spec.scriptedTransfers.front();
            spec.scriptedTransfers.pop_front();
        } else if (!spec.pieceSizes.empty()) {
            outcome.moves = spec.pieceSizes[state_->nextPiece++ % spec.pieceSizes.size()];
        }
        // Capped at length so that the copy stays inside the caller's buffer. The bytes are
        // recorded even if the outcome is a failure, which lets a script model a transfer that
        // breaks off halfway.
        transferred = std::min(outcome.moves, length);
        state_->received.insert(state_->received.end(), data, data + transferred);
        state_->transfers.push_back(transferred);
        return outcome.result;
    }
    UsbResult clearHalt(const UsbInterface &, const UsbEndpoint &) override
    {
        ++state_->clearedHalts;
        return UsbResult::ok();
    }

  private:
    std::shared_ptr<DeviceState> state_;
    bool open_ = false;
    int claims_ = 0;
};

} // namespace

UsbInterface DeviceSpec::printerInterface(uint8_t interfaceClass, uint8_t number)
{
    UsbInterface interface;
    interface.number = number;
    interface.interfaceClass = interfaceClass;
    interface.interfaceSubclass = 1;
    interface.protocol = bidirectionalProtocol;
    interface.endpoints = {{0x81, pipe::in, pipe::bulk, 64}, {0x02, pipe::out, pipe::bulk, 64}};
    return interface;
}

std::shared_ptr<DeviceState> FakeBus::plugIn(DeviceSpec spec)
{
    auto device = std::make_shared<DeviceState>(std::move(spec));
    attached_.push_back(device);
    // Only a device plugged in during a watch counts as an arrival; those already attached show up
    // in the listing alone.
    if (watching_ && device->spec.vendorId == watchedVendor_ &&
        device->spec.productId == watchedProduct_)
        arrived_.push_back(device);
    return device;
}

void FakeBus::unplug(const std::shared_ptr<DeviceState> &device)
{
    // Handles given out earlier still share this state, so their next open or write reports
    // noDevice.
    device->attached = false;
    std::erase(attached_, device);
    std::erase(arrived_, device);
}

UsbResult FakeUsbStack::devices(UsbDeviceList &out)
{
    out.clear();
    // The exchange resets the code to 0, so one listing fails and the next succeeds.
    if (bus_->failListingWith != 0)
        return UsbResult::failed(UsbError::other, std::exchange(bus_->failListingWith, 0));
    for (const auto &device : bus_->attached_)
        out.push_back(std::make_unique<FakeDevice>(device));
    return UsbResult::ok();
}

void FakeUsbStack::watchArrivals(uint16_t vendorId, uint16_t productId)
{
    bus_->watching_ = true;
    bus_->watchedVendor_ = vendorId;
    bus_->watchedProduct_ = productId;
    // A new watch drops arrivals queued under the previous ids.
    bus_->arrived_.clear();
}

void FakeUsbStack::stopWatchingArrivals()
{
    bus_->watching_ = false;
    bus_->arrived_.clear();
}

UsbDeviceList FakeUsbStack::takeArrivals()
{
    UsbDeviceList devices;
    for (const auto &device : bus_->arrived_)
        devices.push_back(std::make_unique<FakeDevice>(device));
    // Emptied so that each arrival is handed over once; the device itself stays attached.
    bus_->arrived_.clear();
    return devices;
}

} // namespace zarvo::fake
