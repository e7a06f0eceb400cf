// The C exports. Each one that touches the printer first handles the USB
// arrivals pending since the last call, so a re-attached printer is opened
// without a thread of the library's own.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "transport/PrinterTransport.h"
#include "zarvo/PrinterCMD.h"
#include "zarvo_mac.h"

namespace transport = zarvo::transport;

// The class shares its name with the export PrinterCMD(), which hides it.
using Encoder = class PrinterCMD;

extern "C" {

char *PrinterListChar(void)
{
    transport::serviceArrivals();
    const std::string text = PrinterListString();
    auto *copy = static_cast<char *>(std::malloc(text.size() + 1));
    if (copy != nullptr)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

void PrinterListCharFree(char *text)
{
    std::free(text);
}

void setPrinter(int32_t position, int32_t headWidth)
{
    transport::serviceArrivals();
    Encoder().setPrinter(position, headWidth);
}

void sendByteListWithSettings(const int32_t *rgb, int32_t height, int32_t width, int32_t speedLevel,
                              int32_t density, int32_t contrast)
{
    transport::serviceArrivals();
    Encoder().sendByteListWithSettings(rgb, height, width, speedLevel, density, contrast);
}

uint16_t *PrinterList(void)
{
    transport::serviceArrivals();
    return transport::listDevices();
}

uint16_t *USBDevices(void)
{
    transport::serviceArrivals();
    return transport::listDevices();
}

void setPrinterDevice(int32_t position, int32_t ignored)
{
    transport::serviceArrivals();
    Encoder().setPrinterDevice(position, ignored);
}

int32_t PtinterInitialize(int32_t position)
{
    transport::serviceArrivals();
    return transport::openPrinterAt(position);
}

void DeviceAdded(void *, struct zarvo_usb_iterator *matching)
{
    transport::openMatchingDevices(matching);
}

int32_t FindInterfaces(struct zarvo_usb_device *device)
{
    return transport::findInterfaces(device);
}

void sendByteList(const int32_t *rgb, int32_t height, int32_t width)
{
    transport::serviceArrivals();
    Encoder().sendByteList(rgb, height, width);
}

int32_t sendToPrinter(const uint8_t *bytes, uint64_t length)
{
    transport::serviceArrivals();
    return transport::writeToPrinter(bytes, length);
}

void clearData(void)
{
    transport::serviceArrivals();
    Encoder().clearData();
}

void clearDataPrinterSend(void)
{
    transport::serviceArrivals();
    transport::releasePrinter();
}

void helloPrinter(void)
{
    std::puts("Hello, Printer!");
}

int32_t sum(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

void PrinterCMD(void)
{
    Encoder().ClassPublicTest();
}

} // extern "C"
