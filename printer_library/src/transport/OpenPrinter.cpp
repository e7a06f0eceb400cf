// SPDX-License-Identifier: Apache-2.0
#include "transport/OpenPrinter.h"

#include <cstring>

#include "log/Log.h"
#include "transport/PrinterTransport.h"

namespace zarvo::transport {

// Owns the single open printer in a function-local static and mirrors it to the exported raw
// pointers. Those pointers own nothing, so each change of the printer must be followed by
// publishOpenPrinter. releasePrinter drops only the printer; resetToLoadState also restores the
// timeout, head width and tables.
OpenPrinter &openPrinter()
{
    static OpenPrinter printer;
    return printer;
}

void publishOpenPrinter()
{
    ::dev = openPrinter().device.get();
    ::interface = openPrinter().interface.get();
}

void releasePrinter()
{
    logLine(LogLevel::info, "Clearing...");
    OpenPrinter &printer = openPrinter();
    if (printer.interface)
        logLine(LogLevel::info, "Have old data. Now Should Release");
    // The interface must go before the device it belongs to.
    printer.interface.reset();
    printer.device.reset();
    publishOpenPrinter();
    rData = -1;
}

void resetToLoadState()
{
    OpenPrinter &printer = openPrinter();
    printer.interface.reset();
    printer.device.reset();
    publishOpenPrinter();
    setWriteTimeout(defaultWriteTimeout);
    rData = -1;
    maxWidth = ZARVO_DEFAULT_HEAD_WIDTH;
    std::memset(productIds, 0, sizeof productIds);
    std::memset(devices, 0, sizeof devices);
    dataVect = nullptr;
    sizeVect = 0;
}

} // namespace zarvo::transport
