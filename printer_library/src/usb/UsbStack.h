// SPDX-License-Identifier: Apache-2.0
// The operations the library needs of a USB stack. Three stacks implement
// them: libusb (the default), the virtual printer (ZARVO_VIRTUAL_PRINTER) and
// the in-memory fake of the tests.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zarvo {

enum class UsbError {
    none,
    exclusiveAccess, // held open by another client
    accessDenied,    // no permission to open the device
    timeout,
    stall,
    noDevice, // unplugged
    notFound,
    other,
};

struct UsbResult {
    UsbError error = UsbError::none;
    int32_t code = 0; // the stack's own code, for messages

    static UsbResult ok() { return {}; }
    static UsbResult failed(UsbError error, int32_t code) { return {error, code}; }
    explicit operator bool() const { return error == UsbError::none; }
};

// Pipe directions and transfer types, numbered as the USB descriptors and
// the printer's documentation count them.
namespace pipe {
constexpr uint8_t out = 0;
constexpr uint8_t in = 1;
constexpr uint8_t none = 2;
constexpr uint8_t anyDirection = 3;
constexpr uint8_t control = 0;
constexpr uint8_t isochronous = 1;
constexpr uint8_t bulk = 2;
constexpr uint8_t interrupt = 3;
constexpr uint8_t anyType = 0xFF;
} // namespace pipe

struct UsbEndpoint {
    uint8_t address = 0;
    uint8_t direction = pipe::out;
    uint8_t transferType = pipe::bulk;
    uint16_t maxPacketSize = 0;
};

struct UsbInterface {
    uint8_t number = 0;
    uint8_t alternateSetting = 0;
    uint8_t interfaceClass = 0;
    uint8_t interfaceSubclass = 0;
    uint8_t protocol = 0;
    std::vector<UsbEndpoint> endpoints; // pipes 1 to n, in descriptor order
};

constexpr uint8_t printerInterfaceClass = 7;
constexpr uint8_t bidirectionalProtocol = 2;

// One attached device. Reading its ids and descriptors needs no open();
// claiming and writing do.
class UsbDevice {
  public:
    virtual ~UsbDevice() = default;

    virtual UsbResult name(std::string &out) = 0;
    virtual UsbResult vendorId(uint16_t &out) = 0;
    virtual UsbResult productId(uint16_t &out) = 0;
    virtual UsbResult locationId(uint32_t &out) = 0;
    virtual UsbResult configurationCount(uint8_t &out) = 0;
    // The interfaces (every alternate setting) of the first configuration.
    virtual UsbResult interfaces(std::vector<UsbInterface> &out) = 0;

    virtual UsbResult open() = 0;
    virtual void close() = 0;

    // Claims the interface for writing (taking it from a kernel driver that
    // holds it) and gives it back.
    virtual UsbResult claim(const UsbInterface &interface) = 0;
    virtual void release(const UsbInterface &interface) = 0;
    // The interface's pipes as its description lists them; a stack whose
    // pipe queries can fail overrides these.
    virtual UsbResult pipeCount(const UsbInterface &interface, uint8_t &out);
    virtual UsbResult pipeProperties(const UsbInterface &interface, int pipeRef, UsbEndpoint &out);

    // One bulk transfer; it may move fewer bytes than asked.
    virtual UsbResult bulkWrite(const UsbInterface &interface, const UsbEndpoint &endpoint,
                                const uint8_t *data, std::size_t length, std::size_t &transferred,
                                std::chrono::milliseconds timeout) = 0;
    virtual UsbResult clearHalt(const UsbInterface &interface, const UsbEndpoint &endpoint) = 0;
};

using UsbDeviceList = std::vector<std::unique_ptr<UsbDevice>>;

class UsbStack {
  public:
    virtual ~UsbStack() = default;

    virtual UsbResult devices(UsbDeviceList &out) = 0;

    // Arrival notifications for one vendor and product id; a new call
    // replaces the earlier one. takeArrivals() handles what the stack has
    // pending, without blocking, and hands over the devices that arrived.
    virtual void watchArrivals(uint16_t vendorId, uint16_t productId) = 0;
    virtual void stopWatchingArrivals() = 0;
    virtual UsbDeviceList takeArrivals() = 0;
};

// The stack every export uses: the one installed last, else the virtual
// printer when ZARVO_VIRTUAL_PRINTER names a directory, else libusb.
UsbStack &usbStack();
// Replaces the stack (tests); the open printer must have been released.
void installUsbStack(std::unique_ptr<UsbStack> stack);

} // namespace zarvo
