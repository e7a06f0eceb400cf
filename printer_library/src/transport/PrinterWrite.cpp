// SPDX-License-Identifier: Apache-2.0
// Writing a stream to pipe 2 of the open printer interface.
#include <algorithm>
#include <cinttypes>

#include "log/Log.h"
#include "transport/OpenPrinter.h"
#include "transport/PrinterTransport.h"
#include "usb/UsbStack.h"

namespace zarvo::transport {
namespace {

std::chrono::milliseconds writeTimeout = defaultWriteTimeout;

const char *writeFailureText(int32_t status)
{
    switch (status) {
    case ZARVO_WRITE_TIMEOUT:
        return "the printer took no data in time";
    case ZARVO_WRITE_STALLED:
        return "the pipe stalled twice";
    case ZARVO_WRITE_DEVICE_GONE:
        return "the printer is gone";
    default:
        return "the transfer failed";
    }
}

int32_t writeStatus(const UsbResult &result)
{
    switch (result.error) {
    case UsbError::timeout:
        return ZARVO_WRITE_TIMEOUT;
    case UsbError::stall:
        return ZARVO_WRITE_STALLED;
    case UsbError::noDevice:
        return ZARVO_WRITE_DEVICE_GONE;
    default:
        return ZARVO_WRITE_FAILED;
    }
}

// Writes the whole buffer; a short transfer goes on with the rest and a
// stalled pipe is cleared once.
int32_t transferAll(zarvo_usb_interface &interface, const UsbEndpoint &endpoint,
                    const uint8_t *bytes, uint64_t length, uint64_t &written)
{
    int stalls = 0;
    written = 0;
    while (written < length) {
        std::size_t moved = 0;
        const UsbResult result = interface.device.bulkWrite(
            interface.usb, endpoint, bytes + written, static_cast<std::size_t>(length - written),
            moved, writeTimeout);
        written += std::min<uint64_t>(moved, length - written);
        if (result) {
            if (moved == 0)
                return ZARVO_WRITE_FAILED;
            continue;
        }
        if (result.error == UsbError::stall && ++stalls < 2 &&
            interface.device.clearHalt(interface.usb, endpoint))
            continue;
        return writeStatus(result);
    }
    return 0;
}

// After a failed write the printer stays open for the next job, unless it is
// gone: a printer out of paper or with its cover open takes data again once
// it is seen to. A pipe that timed out or stalled is cleared first.
void keepOrRelease(zarvo_usb_interface &interface, const UsbEndpoint &endpoint, int32_t status,
                   uint64_t written, uint64_t length)
{
    logProblem("Writing to the printer failed after %" PRIu64 " of %" PRIu64 " bytes: %s.", written,
               length, writeFailureText(status));
    if (status == ZARVO_WRITE_DEVICE_GONE) {
        releasePrinter();
        return;
    }
    if (status == ZARVO_WRITE_TIMEOUT || status == ZARVO_WRITE_STALLED) {
        const UsbResult cleared = interface.device.clearHalt(interface.usb, endpoint);
        if (!cleared)
            logProblem("Clearing the printer's pipe failed (%d).", cleared.code);
    }
    logLine(LogLevel::problem, "The printer stays selected: the next job is sent to it.");
}

} // namespace

int32_t writeToPrinter(const uint8_t *bytes, uint64_t length)
{
    if (bytes == nullptr && length > 0) {
        logLine(LogLevel::problem, "Nothing was written to the printer: no data.");
        return ZARVO_WRITE_BAD_BUFFER;
    }
    zarvo_usb_interface *interface = openPrinter().interface.get();
    if (interface == nullptr) {
        logLine(LogLevel::problem, "No printer is open; nothing was written.");
        return ZARVO_WRITE_NO_PRINTER;
    }
    const std::vector<UsbEndpoint> &pipes = interface->usb.endpoints;
    if (pipes.size() < 2 || pipes[1].direction != pipe::out ||
        pipes[1].transferType != pipe::bulk) {
        logLine(LogLevel::problem,
                "The printer interface has no bulk OUT pipe 2; nothing was written.");
        return ZARVO_WRITE_NO_PIPE;
    }

    dataVect = const_cast<uint8_t *>(bytes);
    sizeVect = static_cast<int32_t>(std::min<uint64_t>(length, INT32_MAX));
    // dataVect points at the caller's buffer only while it is being written.
    struct ForgetBuffer {
        ~ForgetBuffer() { dataVect = nullptr; }
    } forgetBuffer;
    uint64_t written = 0;
    const int32_t status = transferAll(*interface, pipes[1], bytes, length, written);
    if (status != 0)
        keepOrRelease(*interface, pipes[1], status, written, length);
    return status;
}

void setWriteTimeout(std::chrono::milliseconds timeout)
{
    writeTimeout = timeout;
}

} // namespace zarvo::transport
