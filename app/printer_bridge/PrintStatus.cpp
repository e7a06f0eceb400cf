// SPDX-License-Identifier: Apache-2.0
#include "printer_bridge/PrintStatus.h"

#include "zarvo_mac.h"

#include <string>

namespace {

// Maps the printer library's integer status codes two ways: to an English phrase for logs and to a
// coarse PrintFailure group for the user. PrintStatusError builds its full message once, when
// constructed, and keeps the raw number, so the group is worked out from that number whenever it
// is asked for. Both mappings have a default, so a status without a case of its own still gives a
// usable answer.
const char *statusDescription(int status)
{
    switch (status) {
    case ZARVO_WRITE_NO_PRINTER:
        return "no printer is open";
    case ZARVO_WRITE_NO_PIPE:
        return "the printer has no pipe to write to";
    case ZARVO_WRITE_TIMEOUT:
        return "the printer took no data in time";
    case ZARVO_WRITE_STALLED:
        return "the printer stalled";
    case ZARVO_WRITE_DEVICE_GONE:
        return "the printer is gone";
    case ZARVO_WRITE_FAILED:
        return "the write did not complete";
    case ZARVO_WRITE_BAD_BUFFER:
        return "there was nothing to write";
    case ZARVO_SELECT_FAILED:
        return "the printer could not be opened";
    case ZARVO_BAD_HEAD_WIDTH:
        return "the head width is outside what the library takes";
    case ZARVO_BAD_RASTER:
        return "the picture has no pixels";
    case ZARVO_JOB_TOO_LARGE:
        return "the job is too large";
    case ZARVO_INTERNAL_ERROR:
        return "the printer library failed inside";
    default:
        return "the printer library failed";
    }
}

} // namespace

// Several codes share a group because the user's remedy is the same. Codes about the job itself,
// such as a bad raster or a job that is too large, reach the default and count as Other, as does a
// missing pipe.
PrintFailure printFailureOf(int status)
{
    switch (status) {
    case ZARVO_WRITE_NO_PRINTER:
    case ZARVO_SELECT_FAILED:
        return PrintFailure::NoPrinterOpen;
    case ZARVO_WRITE_DEVICE_GONE:
        return PrintFailure::PrinterGone;
    case ZARVO_WRITE_TIMEOUT:
    case ZARVO_WRITE_STALLED:
    case ZARVO_WRITE_FAILED:
        return PrintFailure::WriteIncomplete;
    default:
        return PrintFailure::Other;
    }
}

// The number is appended even to the general phrase, so two statuses without a case of their own
// can still be told apart in a log.
PrintStatusError::PrintStatusError(int status)
    : std::runtime_error(std::string(statusDescription(status)) + " (printer library status " +
                         std::to_string(status) + ")"),
      status_(status)
{
}
