// SPDX-License-Identifier: Apache-2.0
#include "usb/LibusbStack.h"

#include <sys/time.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace zarvo {
namespace {

// Carries out the UsbStack and UsbDevice operations through libusb and turns its codes into
// UsbResult. A device comes from the list or the arrival queue and is then opened, claimed and
// written to, in that order. Each LibusbDevice shares the stack's context and holds its own device
// reference, so it stays valid after the list it came from is freed and even after the stack is
// gone. Arrivals are queued by a callback while libusb handles events, and takeArrivals() hands
// them over.
struct DeviceUnref {
    void operator()(libusb_device *device) const { libusb_unref_device(device); }
};
struct HandleClose {
    void operator()(libusb_device_handle *handle) const { libusb_close(handle); }
};
struct ConfigFree {
    void operator()(libusb_config_descriptor *config) const
    {
        libusb_free_config_descriptor(config);
    }
};

// Sorts libusb codes into the causes callers act on and keeps the raw code for messages.
// LIBUSB_ERROR_PIPE means a halted endpoint, so it becomes stall, which transferAll answers with
// clearHalt. Codes without a case of their own become other.
UsbResult fromLibusb(int code)
{
    switch (code) {
    case LIBUSB_SUCCESS:
        return UsbResult::ok();
    case LIBUSB_ERROR_BUSY:
        return UsbResult::failed(UsbError::exclusiveAccess, code);
    case LIBUSB_ERROR_ACCESS:
        return UsbResult::failed(UsbError::accessDenied, code);
    case LIBUSB_ERROR_TIMEOUT:
        return UsbResult::failed(UsbError::timeout, code);
    case LIBUSB_ERROR_PIPE:
        return UsbResult::failed(UsbError::stall, code);
    case LIBUSB_ERROR_NO_DEVICE:
        return UsbResult::failed(UsbError::noDevice, code);
    case LIBUSB_ERROR_NOT_FOUND:
        return UsbResult::failed(UsbError::notFound, code);
    default:
        return UsbResult::failed(UsbError::other, code);
    }
}

UsbResult notOpen()
{
    return UsbResult::failed(UsbError::other, LIBUSB_ERROR_INVALID_PARAM);
}

class LibusbDevice : public UsbDevice {
  public:
    LibusbDevice(std::shared_ptr<libusb_context> context, libusb_device *device)
        : context_(std::move(context)), device_(libusb_ref_device(device))
    {
    }

    // The kernel's product string from sysfs (readable without opening the
    // device), else the device's own, else a generic name.
    UsbResult name(std::string &out) override
    {
        // The kernel names the device "<bus>-<port>.<port>...", a root hub "usb<bus>".
        uint8_t ports[8];
        // A port path is at most seven deep, so the array has room. Bus 1 with ports 4 and 2 gives
        // "1-4.2"; a depth of 0 or an error code gives "usb1".
        const int depth = libusb_get_port_numbers(device_.get(), ports, sizeof ports);
        std::string node = "/sys/bus/usb/devices/";
        if (depth <= 0)
            node += "usb";
        node += std::to_string(libusb_get_bus_number(device_.get()));
        for (int i = 0; i < depth; ++i) {
            node += i == 0 ? '-' : '.';
            node += std::to_string(ports[i]);
        }
        std::ifstream product(node + "/product");
        if (std::getline(product, out) && !out.empty())
            return UsbResult::ok();

        libusb_device_descriptor descriptor{};
        libusb_get_device_descriptor(device_.get(), &descriptor);
        unsigned char text[128];
        // The device's own string can only be asked for through an open handle, so before open()
        // this step is skipped. libusb ends the text with a zero byte, which the conversion to
        // std::string relies on.
        if (handle_ && descriptor.iProduct != 0 &&
            libusb_get_string_descriptor_ascii(handle_.get(), descriptor.iProduct, text,
                                               sizeof text) > 0) {
            out = reinterpret_cast<const char *>(text);
            return UsbResult::ok();
        }
        out = "USB Device";
        return UsbResult::ok();
    }

    UsbResult vendorId(uint16_t &out) override
    {
        return readDescriptor(&libusb_device_descriptor::idVendor, out);
    }

    UsbResult productId(uint16_t &out) override
    {
        return readDescriptor(&libusb_device_descriptor::idProduct, out);
    }

    // Bus number in the top byte, then one hex digit per port along the path.
    UsbResult locationId(uint32_t &out) override
    {
        uint8_t ports[7];
        const int depth = libusb_get_port_numbers(device_.get(), ports, sizeof ports);
        out = static_cast<uint32_t>(libusb_get_bus_number(device_.get())) << 24;
        // Six hex digits fill the 24 bits below the bus number, so a seventh port is left out. Bus
        // 1 with ports 4 and 2 gives 0x01000000, then 0x01400000, then 0x01420000.
        for (int i = 0; i < depth && i < 6; ++i)
            out |= static_cast<uint32_t>(ports[i] & 0x0F) << (20 - 4 * i);
        return depth < 0 ? fromLibusb(depth) : UsbResult::ok();
    }

    UsbResult configurationCount(uint8_t &out) override
    {
        return readDescriptor(&libusb_device_descriptor::bNumConfigurations, out);
    }

    UsbResult interfaces(std::vector<UsbInterface> &out) override
    {
        out.clear();
        libusb_config_descriptor *raw = nullptr;
        // Index 0 is the first configuration, whichever one is active. On failure the caller gets
        // the error and an empty list.
        const int code = libusb_get_config_descriptor(device_.get(), 0, &raw);
        if (code != LIBUSB_SUCCESS)
            return fromLibusb(code);
        const std::unique_ptr<libusb_config_descriptor, ConfigFree> config(raw);
        for (int i = 0; i < config->bNumInterfaces; ++i) {
            const libusb_interface &group = config->interface[i];
            for (int a = 0; a < group.num_altsetting; ++a) {
                const libusb_interface_descriptor &setting = group.altsetting[a];
                UsbInterface interface;
                interface.number = setting.bInterfaceNumber;
                interface.alternateSetting = setting.bAlternateSetting;
                interface.interfaceClass = setting.bInterfaceClass;
                interface.interfaceSubclass = setting.bInterfaceSubClass;
                interface.protocol = setting.bInterfaceProtocol;
                for (int e = 0; e < setting.bNumEndpoints; ++e) {
                    const libusb_endpoint_descriptor &endpoint = setting.endpoint[e];
                    // The top bit of the address gives the direction, so 0x81 is an IN endpoint.
                    // The low 11 bits of wMaxPacketSize are the size and the bits above them count
                    // extra transactions: 0x1400 gives 1024.
                    interface.endpoints.push_back(
                        {endpoint.bEndpointAddress,
                         (endpoint.bEndpointAddress & LIBUSB_ENDPOINT_IN) != 0 ? pipe::in
                                                                               : pipe::out,
                         static_cast<uint8_t>(endpoint.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK),
                         static_cast<uint16_t>(endpoint.wMaxPacketSize & 0x7FF)});
                }
                out.push_back(std::move(interface));
            }
        }
        return UsbResult::ok();
    }

    UsbResult open() override
    {
        // A second open() keeps the present handle; replacing it would close the one that claims
        // were made on.
        if (handle_)
            return UsbResult::ok();
        libusb_device_handle *handle = nullptr;
        const int code = libusb_open(device_.get(), &handle);
        if (code != LIBUSB_SUCCESS)
            return fromLibusb(code);
        handle_.reset(handle);
        // The kernel's printer driver gives the interface up on claim and
        // gets it back on release.
        libusb_set_auto_detach_kernel_driver(handle, 1);
        return UsbResult::ok();
    }

    // Resetting an empty handle does nothing, so close() may be called twice or without open().
    void close() override { handle_.reset(); }

    UsbResult claim(const UsbInterface &interface) override
    {
        if (!handle_)
            return notOpen();
        const UsbResult claimed =
            fromLibusb(libusb_claim_interface(handle_.get(), interface.number));
        // A claimed interface starts in setting 0, so only another setting has to be selected.
        if (!claimed || interface.alternateSetting == 0)
            return claimed;
        const UsbResult selected = fromLibusb(libusb_set_interface_alt_setting(
            handle_.get(), interface.number, interface.alternateSetting));
        // A failed claim() must leave nothing claimed, since the caller has no reason to call
        // release() after it.
        if (!selected)
            libusb_release_interface(handle_.get(), interface.number);
        return selected;
    }

    void release(const UsbInterface &interface) override
    {
        if (handle_)
            libusb_release_interface(handle_.get(), interface.number);
    }

    UsbResult bulkWrite(const UsbInterface &, const UsbEndpoint &endpoint, const uint8_t *data,
                        std::size_t length, std::size_t &transferred,
                        std::chrono::milliseconds timeout) override
    {
        // Set before the handle check, so that the caller never counts bytes for a transfer that
        // did not start.
        transferred = 0;
        if (!handle_)
            return notOpen();
        int moved = 0;
        // The cap also keeps the length within int. A 100000-byte request moves at most 65536
        // bytes here, and transferAll asks again for the remaining 34464. The cast is needed
        // because libusb uses one buffer type for both directions; an OUT transfer only reads it.
        // libusb takes a timeout of 0 as no limit.
        const int code =
            libusb_bulk_transfer(handle_.get(), endpoint.address, const_cast<uint8_t *>(data),
                                 static_cast<int>(std::min(length, LibusbStack::maxTransferBytes)),
                                 &moved, static_cast<unsigned>(timeout.count()));
        // A transfer that timed out may still have moved some bytes, so the count is passed on
        // along with the error.
        transferred = static_cast<std::size_t>(std::max(moved, 0));
        return fromLibusb(code);
    }

    UsbResult clearHalt(const UsbInterface &, const UsbEndpoint &endpoint) override
    {
        if (!handle_)
            return notOpen();
        return fromLibusb(libusb_clear_halt(handle_.get(), endpoint.address));
    }

  private:
    // One field of the device descriptor, which libusb keeps without opening.
    template <typename Field>
    UsbResult readDescriptor(Field libusb_device_descriptor::*field, Field &out)
    {
        // Zeroed first, so a failed read gives the caller 0 and not a stray value.
        libusb_device_descriptor descriptor{};
        const UsbResult result =
            fromLibusb(libusb_get_device_descriptor(device_.get(), &descriptor));
        out = descriptor.*field;
        return result;
    }

    // Declared first so that it outlives the device and handle.
    std::shared_ptr<libusb_context> context_;
    // Members are destroyed in reverse order: the handle is closed first, then this reference is
    // dropped, then the share of the context.
    std::unique_ptr<libusb_device, DeviceUnref> device_;
    std::unique_ptr<libusb_device_handle, HandleClose> handle_;
};

} // namespace

LibusbStack::LibusbStack()
{
    libusb_context *context = nullptr;
    initError_ = libusb_init(&context);
    // libusb_exit runs when the last holder of the context lets go, which may be a LibusbDevice
    // that outlives the stack. After a failed init the context stays empty and devices() reports
    // the kept code.
    if (initError_ == LIBUSB_SUCCESS)
        context_.reset(context, [](libusb_context *c) { libusb_exit(c); });
}

LibusbStack::~LibusbStack()
{
    // The callback holds a pointer to this object, and the context may live on in devices, so the
    // registration has to end here.
    stopWatchingArrivals();
}

UsbResult LibusbStack::devices(UsbDeviceList &out)
{
    out.clear();
    if (!context_)
        return UsbResult::failed(UsbError::other, initError_);
    libusb_device **list = nullptr;
    const ssize_t count = libusb_get_device_list(context_.get(), &list);
    if (count < 0)
        return fromLibusb(static_cast<int>(count));
    for (ssize_t i = 0; i < count; ++i)
        out.push_back(std::make_unique<LibusbDevice>(context_, list[i]));
    // The 1 drops the list's own references; the devices made above keep theirs.
    libusb_free_device_list(list, 1);
    return UsbResult::ok();
}

void LibusbStack::watchArrivals(uint16_t vendorId, uint16_t productId)
{
    // Replaces the earlier registration and discards arrivals still queued for the old ids.
    stopWatchingArrivals();
    if (!context_ || libusb_has_capability(LIBUSB_CAP_HAS_HOTPLUG) == 0)
        return;
    // Without the enumerate flag, devices already attached are not reported, only those plugged in
    // from now on.
    watching_ = libusb_hotplug_register_callback(
                    context_.get(), LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED, LIBUSB_HOTPLUG_NO_FLAGS,
                    vendorId, productId, LIBUSB_HOTPLUG_MATCH_ANY, &LibusbStack::onArrival, this,
                    &arrivalCallback_) == LIBUSB_SUCCESS;
}

void LibusbStack::stopWatchingArrivals()
{
    // watching_ is true only after a registration with a valid context, so context_ is not null
    // here.
    if (watching_)
        libusb_hotplug_deregister_callback(context_.get(), arrivalCallback_);
    watching_ = false;
    // Gives back the references onArrival took for devices nobody collected.
    for (libusb_device *device : arrived_)
        libusb_unref_device(device);
    arrived_.clear();
}

UsbDeviceList LibusbStack::takeArrivals()
{
    UsbDeviceList devices;
    if (!watching_)
        return devices;
    // A zero timeout handles what is pending and returns at once. onArrival runs inside this call,
    // but may also have run during an earlier bulk transfer, which handles events too; the queue
    // keeps those arrivals until now.
    timeval noWait{0, 0};
    libusb_handle_events_timeout_completed(context_.get(), &noWait, nullptr);
    for (libusb_device *device : arrived_) {
        // The new object takes its own reference before the queue's is dropped, so the device
        // cannot be freed in between.
        devices.push_back(std::make_unique<LibusbDevice>(context_, device));
        libusb_unref_device(device);
    }
    arrived_.clear();
    return devices;
}

int LIBUSB_CALL LibusbStack::onArrival(libusb_context *, libusb_device *device,
                                       libusb_hotplug_event, void *self)
{
    // Opening the device here is not allowed; the arrival is handled once
    // libusb_handle_events returns.
    static_cast<LibusbStack *>(self)->arrived_.push_back(libusb_ref_device(device));
    // Zero keeps the callback registered; returning 1 would end it after one arrival.
    return 0;
}

} // namespace zarvo
