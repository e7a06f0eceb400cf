// SPDX-License-Identifier: Apache-2.0
// Opening a listed device as the printer: matching devices, their printer
// interface and the arrivals of the selected printer.
#include <string>
#include <utility>
#include <vector>

#include "log/Log.h"
#include "transport/OpenPrinter.h"
#include "transport/PrinterTransport.h"
#include "usb/UsbStack.h"

namespace zarvo::transport {
namespace {

// Opens a listed device as the printer and keeps it in the shared OpenPrinter. openPrinterAt
// checks the table entry, releases the old printer, starts watching for arrivals and passes the
// matching devices to openMatchingDevices; serviceArrivals feeds later arrivals into the same
// path. Each device is described, opened and searched for a printer interface before it replaces
// the held one. The outcome is left in `rData`: 0 when a printer interface is held, otherwise -1.
int32_t failureCode(const UsbResult &result)
{
    // Callers take 0 as success, so a failure that carries code 0 is reported as -1.
    return result.code != 0 ? result.code : -1;
}

void explainOpenFailure(const UsbResult &result, uint16_t vendorId, uint16_t productId)
{
    if (result.error == UsbError::accessDenied)
        logProblem("No permission to open USB device %04X:%04X. Install the udev rule "
                   "60-zarvo-printer.rules (cmake --install puts it in /etc/udev/rules.d), "
                   "then plug the printer in again.",
                   vendorId, productId);
    else if (result.error == UsbError::exclusiveAccess)
        logProblem("USB device %04X:%04X is held by another program.", vendorId, productId);
}

const char *directionText(uint8_t direction)
{
    switch (direction) {
    case pipe::out:
        return "out";
    case pipe::in:
        return "in";
    case pipe::none:
        return "none";
    case pipe::anyDirection:
        return "any";
    default:
        return "???";
    }
}

const char *transferTypeText(uint8_t type)
{
    switch (type) {
    case pipe::control:
        return "control";
    case pipe::isochronous:
        return "isoc";
    case pipe::bulk:
        return "bulk";
    case pipe::interrupt:
        return "interrupt";
    case pipe::anyType:
        return "any";
    default:
        return "???";
    }
}

void printPipes(UsbDevice &usb, const UsbInterface &description, uint8_t pipeCount)
{
    // Pipe references count from 1, and `pipeCount` itself is included. An unreadable pipe is
    // logged and skipped, as this listing has no effect on the search result.
    for (int pipeRef = 1; pipeRef <= pipeCount; ++pipeRef) {
        UsbEndpoint endpoint;
        const UsbResult read = usb.pipeProperties(description, pipeRef, endpoint);
        if (!read) {
            logInfo("Unable to get properties of pipe %d (%08x)", pipeRef,
                    static_cast<unsigned>(failureCode(read)));
            continue;
        }
        logInfo("PipeRef %d: direction %s, transfer type %s, maxPacketSize %d", pipeRef,
                directionText(endpoint.direction), transferTypeText(endpoint.transferType),
                endpoint.maxPacketSize);
    }
}

// Result of an interface search: `interface` is set only when `status` is 0.
struct InterfaceSearch {
    int32_t status = -1;
    std::unique_ptr<zarvo_usb_interface> interface;
};

// Claims the device's bidirectional interfaces in turn; the last one that
// could be claimed and examined is kept. Success needs the last one seen to
// be of the printer class.
InterfaceSearch searchPrinterInterface(zarvo_usb_device &device)
{
    InterfaceSearch search;
    std::vector<UsbInterface> all;
    if (const UsbResult listed = device.usb->interfaces(all); !listed) {
        logInfo("Unable to create a plug-in (%08x)", static_cast<unsigned>(failureCode(listed)));
        search.status = failureCode(listed);
        return search;
    }
    bool examined = false;
    uint8_t lastClass = 0;
    int32_t status = 0;
    for (const UsbInterface &description : all) {
        if (description.protocol != bidirectionalProtocol)
            continue;
        // The interface kept from the previous round is given up before the next one is claimed,
        // so at most one is held at a time.
        search.interface.reset();
        // The candidate moves into `search` only at the end of a full round; a break before that
        // leaves the search without an interface.
        auto candidate = std::make_unique<zarvo_usb_interface>(*device.usb, description);
        examined = true;
        // Recorded before the claim, so a printer interface that cannot be claimed reports its own
        // failure code rather than -1.
        lastClass = description.interfaceClass;
        logInfo("Interface class %d, subclass %d", description.interfaceClass,
                description.interfaceSubclass);
        if (const UsbResult claimed = device.usb->claim(description); !claimed) {
            logInfo("Unable to open interface (%08x)", static_cast<unsigned>(failureCode(claimed)));
            uint16_t vendorId = 0;
            // These IDs serve only the message and stay 0 if they cannot be read.
            uint16_t productId = 0;
            device.usb->vendorId(vendorId);
            device.usb->productId(productId);
            explainOpenFailure(claimed, vendorId, productId);
            status = failureCode(claimed);
            break;
        }
        // Set as soon as the claim succeeds, before the steps that may leave the loop, so the
        // handle's state matches the device on each path.
        candidate->isClaimed = true;
        uint8_t pipeCount = 0;
        if (const UsbResult counted = device.usb->pipeCount(description, pipeCount); !counted) {
            logInfo("Unable to get number of endpoints (%08x)",
                    static_cast<unsigned>(failureCode(counted)));
            status = failureCode(counted);
            break;
        }
        logInfo("Interface has %d endpoints", pipeCount);
        printPipes(*device.usb, description, pipeCount);
        status = 0;
        search.interface = std::move(candidate);
    }
    // If the last interface examined is of the printer class, the result is its status: 0, or the
    // code of the failed claim or pipe count. With no bidirectional interface, or another class
    // last, it is -1, even if an earlier interface was a printer.
    search.status = examined && lastClass == printerInterfaceClass ? status : -1;
    // An interface of the wrong class may have been claimed successfully; it is dropped here so
    // that failure never returns one.
    if (search.status != 0)
        search.interface.reset();
    return search;
}

// Reads the device's location and configuration as the arrival log shows
// them; false (after a message) when one of them cannot be read.
bool describeArrival(UsbDevice &usb)
{
    uint32_t location = 0;
    if (const UsbResult read = usb.locationId(location); !read) {
        logProblem("GetLocationID returned 0x%08x.", static_cast<unsigned>(failureCode(read)));
        return false;
    }
    logProblem("Location ID: 0x%lx", static_cast<unsigned long>(location));
    logLine(LogLevel::problem, ""); // the arrival log leaves a blank line
    uint8_t configurations = 0;
    if (const UsbResult read = usb.configurationCount(configurations); !read) {
        logProblem("NumberOfConfigurations returned 0x%08x.",
                   static_cast<unsigned>(failureCode(read)));
        return false;
    }
    logProblem("numConfig: 0x%lx", static_cast<unsigned long>(configurations));
    logLine(LogLevel::problem, "");
    std::vector<UsbInterface> interfaces;
    if (const UsbResult read = usb.interfaces(interfaces); !read) {
        logProblem("Error returned 0x%08x.", static_cast<unsigned>(failureCode(read)));
        return false;
    }
    logProblem("ConfigurationDescriptorPtr: 0x%lx",
               static_cast<unsigned long>(reinterpret_cast<uintptr_t>(interfaces.data())));
    logLine(LogLevel::problem, "");
    return true;
}

// Opens one device and its printer interface; on success it replaces the
// open printer, on failure the open printer (if any) stays.
void openAsPrinter(std::unique_ptr<UsbDevice> usb)
{
    logLine(LogLevel::info, "Device added.");
    std::string name;
    // A missing name does not stop the opening; it is logged as empty.
    if (!usb->name(name))
        name.clear();
    logProblem("deviceName: %s", name.c_str());
    // A device that cannot be described is given up before it is opened, and the printer already
    // held stays.
    if (!describeArrival(*usb))
        return;

    uint16_t vendorId = 0;
    uint16_t productId = 0;
    usb->vendorId(vendorId);
    const UsbResult productRead = usb->productId(productId);
    logInfo("Found unwanted device (vendor = %d, product = %d)", vendorId, productId);
    if (productRead)
        logInfo("Found unwanted device (vendor = %d, product = %d)", vendorId, productId);

    // The handle takes over the device, so `usb` is empty from here on and access goes through
    // `candidate->usb`.
    auto candidate = std::make_unique<zarvo_usb_device>(std::move(usb));
    if (const UsbResult opened = candidate->usb->open(); !opened) {
        logInfo("Unable to open device: %08x", static_cast<unsigned>(failureCode(opened)));
        explainOpenFailure(opened, vendorId, productId);
        return;
    }
    candidate->isOpen = true;
    // The search keeps a reference to the candidate's device, so the candidate must outlive the
    // interface found. On failure both are dropped at return and the shared printer is untouched.
    InterfaceSearch search = searchPrinterInterface(*candidate);
    if (search.status != 0) {
        logInfo("Unable to find interfaces on device: %08x", static_cast<unsigned>(search.status));
        return;
    }
    OpenPrinter &printer = openPrinter();
    // The old interface goes before the assignment below destroys its device; the new interface is
    // stored only once its own device is in place.
    printer.interface.reset();
    printer.device = std::move(candidate);
    printer.interface = std::move(search.interface);
    publishOpenPrinter();
}

// A device whose vendor or product ID cannot be read counts as no match.
bool matches(UsbDevice &usb, uint16_t vendorId, uint16_t productId)
{
    uint16_t vendor = 0;
    uint16_t product = 0;
    return usb.vendorId(vendor) && usb.productId(product) && vendor == vendorId &&
           product == productId;
}

} // namespace

int32_t openPrinterAt(int32_t position)
{
    const bool inTable = position >= 0 && position < ZARVO_DEVICE_TABLE_SIZE;
    // A position outside the table yields an all-zero record, so it fails the check below just as
    // an empty slot does.
    const zarvo_device_record entry = inTable ? devices[position] : zarvo_device_record{};
    logInfo("Vendor ID: %04X", entry.vendorId);
    if (entry.vendorId == 0 || entry.productId == 0) {
        logLine(LogLevel::info, "Error! Sequence data not found!");
        // Returns before anything is released, so a bad position leaves the current printer open.
        return -1;
    }
    // Released before the search because the chosen device may be the one already held, which
    // could not then be claimed anew.
    releasePrinter();

    // Watch first, then look at what is present, so that no arrival in
    // between is missed.
    usbStack().watchArrivals(entry.vendorId, entry.productId);
    UsbDeviceList all;
    if (!usbStack().devices(all)) {
        logLine(LogLevel::problem, "IOServiceMatching returned NULL.");
        return -1;
    }
    zarvo_usb_iterator matching;
    for (auto &usb : all)
        if (matches(*usb, entry.vendorId, entry.productId))
            matching.devices.push_back(std::move(usb));
    // Also called with no matches: it then sets `rData` to -1, since the printer was released
    // above.
    openMatchingDevices(&matching);
    return rData;
}

void openMatchingDevices(zarvo_usb_iterator *matching)
{
    if (matching == nullptr)
        return;
    // With several matching devices, each one that opens replaces the one before, so the last
    // success is kept; a later failure does not undo it.
    for (auto &usb : matching->devices)
        openAsPrinter(std::move(usb));
    matching->devices.clear();
    // Tells whether a printer is held now, not whether this batch opened one: if an arrival fails
    // while an earlier printer is open, the result is still 0.
    rData = openPrinter().interface ? 0 : -1;
}

int32_t findInterfaces(zarvo_usb_device *device)
{
    OpenPrinter &printer = openPrinter();
    // Only the device currently held is accepted, because the interface found is stored beside it
    // in the shared printer.
    if (device == nullptr || device != printer.device.get())
        return -1;
    // The current claim is dropped first, as the search claims the same device's interfaces again.
    // If the search fails, the device stays open without an interface, and the exported
    // `interface` is cleared to match.
    printer.interface.reset();
    InterfaceSearch search = searchPrinterInterface(*device);
    printer.interface = std::move(search.interface);
    publishOpenPrinter();
    return search.status;
}

void serviceArrivals()
{
    // Takes the devices that arrived since the watch began or since the last call. With none, the
    // held printer and `rData` are left alone.
    zarvo_usb_iterator arrived{usbStack().takeArrivals()};
    if (!arrived.devices.empty())
        openMatchingDevices(&arrived);
}

void forgetArrivals()
{
    // Ends the watch that openPrinterAt starts; a printer already open stays open.
    usbStack().stopWatchingArrivals();
}

} // namespace zarvo::transport
