// SPDX-License-Identifier: Apache-2.0
// The C exports. Each one that touches the printer first handles the USB
// arrivals pending since the last call, so a re-attached printer is opened
// without a thread of the library's own. None lets an exception out: see
// ExportBoundary.h.
#include <cstdlib>
#include <cstring>

#include "ExportBoundary.h"
#include "PrintJobs.h"
#include "log/Log.h"
#include "transport/PrinterTransport.h"
#include "zarvo/PrinterCMD.h"
#include "zarvo_mac.h"

namespace transport = zarvo::transport;
using zarvo::guardedExport;

// The class shares its name with the export PrinterCMD(), which hides it.
using Encoder = class PrinterCMD;

extern "C" {

// Hands the caller a malloc'd copy of the list text, to be released through PrinterListCharFree.
// Null means that the allocation failed or that an exception was stopped at the boundary.
char *PrinterListChar(void)
{
    return guardedExport("PrinterListChar", static_cast<char *>(nullptr), [] {
        transport::serviceArrivals();
        const std::string text = PrinterListString();
        auto *copy = static_cast<char *>(std::malloc(text.size() + 1));
        // The extra byte copies the terminating zero, so an empty list still gives a valid empty
        // string and not null.
        if (copy != nullptr)
            std::memcpy(copy, text.c_str(), text.size() + 1);
        return copy;
    });
}

// Passes both arguments straight on, outside guardedExport and without handling arrivals, and
// reports ZARVO_OK whatever the handler is.
int32_t zarvo_set_log_handler(zarvo_log_handler handler, void *context)
{
    zarvo::setLogHandler(handler, context);
    return ZARVO_OK;
}

// Takes only a pointer that PrinterListChar returned, since it must come from the same malloc.
// Null is fine because free ignores it.
void PrinterListCharFree(char *text)
{
    std::free(text);
}

int32_t zarvo_select_printer(int32_t position, int32_t headWidth)
{
    return guardedExport("zarvo_select_printer", ZARVO_INTERNAL_ERROR, [&] {
        // Handling arrivals sits inside the guarded call: if it throws, the selection is not
        // attempted and the caller gets ZARVO_INTERNAL_ERROR.
        transport::serviceArrivals();
        return zarvo::selectPrinter(position, headWidth);
    });
}

int32_t zarvo_print_rgb(const int32_t *rgb, int32_t height, int32_t width, int32_t speedLevel,
                        int32_t density, int32_t contrast)
{
    return guardedExport("zarvo_print_rgb", ZARVO_INTERNAL_ERROR, [&] {
        transport::serviceArrivals();
        return zarvo::printRgb(rgb, height, width, speedLevel, density, contrast);
    });
}

// Does the same work as zarvo_select_printer but drops the status, so a failed selection shows
// only in the log.
void setPrinter(int32_t position, int32_t headWidth)
{
    guardedExport("setPrinter", [&] {
        transport::serviceArrivals();
        zarvo::selectPrinter(position, headWidth);
    });
}

void sendByteListWithSettings(const int32_t *rgb, int32_t height, int32_t width, int32_t speedLevel,
                              int32_t density, int32_t contrast)
{
    guardedExport("sendByteListWithSettings", [&] {
        transport::serviceArrivals();
        zarvo::printRgb(rgb, height, width, speedLevel, density, contrast);
    });
}

uint16_t *PrinterList(void)
{
    // After an exception the caller still gets the shared productIds table with whatever it then
    // holds. That table has static storage, so the caller must not free it.
    return guardedExport("PrinterList", productIds, [] {
        transport::serviceArrivals();
        return transport::listDevices();
    });
}

uint16_t *USBDevices(void)
{
    return guardedExport("USBDevices", productIds, [] {
        transport::serviceArrivals();
        return transport::listDevices();
    });
}

// Opens the device without setting the head width: the class method ignores its second argument,
// and the result of opening is dropped.
void setPrinterDevice(int32_t position, int32_t ignored)
{
    guardedExport("setPrinterDevice", [&] {
        transport::serviceArrivals();
        Encoder().setPrinterDevice(position, ignored);
    });
}

// Returns the result of openPrinterAt unchanged, where 0 means opened, and -1 after an exception.
// maxWidth is not set here, unlike in zarvo_select_printer.
int32_t PtinterInitialize(int32_t position)
{
    return guardedExport("PtinterInitialize", int32_t{-1}, [&] {
        transport::serviceArrivals();
        return transport::openPrinterAt(position);
    });
}

// Opens from the iterator it is given and does not call serviceArrivals, unlike the exports that
// print or select.
void DeviceAdded(void *, struct zarvo_usb_iterator *matching)
{
    guardedExport("DeviceAdded", [&] { transport::openMatchingDevices(matching); });
}

int32_t FindInterfaces(struct zarvo_usb_device *device)
{
    return guardedExport("FindInterfaces", int32_t{-1},
                         [&] { return transport::findInterfaces(device); });
}

void sendByteList(const int32_t *rgb, int32_t height, int32_t width)
{
    guardedExport("sendByteList", [&] {
        transport::serviceArrivals();
        zarvo::printRgbFixed(rgb, height, width);
    });
}

// The bytes go out as given, past the encoder and the job buffer, so they must already be a stream
// the printer understands.
int32_t sendToPrinter(const uint8_t *bytes, uint64_t length)
{
    return guardedExport("sendToPrinter", ZARVO_INTERNAL_ERROR, [&] {
        transport::serviceArrivals();
        return transport::writeToPrinter(bytes, length);
    });
}

void clearData(void)
{
    guardedExport("clearData", [] {
        // Arrivals come first, so a printer opened by this step is released again by the reset
        // that follows.
        transport::serviceArrivals();
        Encoder().clearData();
    });
}

// Releases the printer only. The head width and the arrivals stay as they are, whereas clearData
// resets both.
void clearDataPrinterSend(void)
{
    guardedExport("clearDataPrinterSend", [] {
        transport::serviceArrivals();
        transport::releasePrinter();
    });
}

void helloPrinter(void)
{
    zarvo::logInfo("Hello, Printer!");
}

int32_t sum(int32_t a, int32_t b)
{
    // Unsigned addition makes overflow wrap where signed overflow would be undefined: INT32_MAX
    // plus 1 gives INT32_MIN.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

void PrinterCMD(void)
{
    guardedExport("PrinterCMD", [] { Encoder().ClassPublicTest(); });
}

} // extern "C"
