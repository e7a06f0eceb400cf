// SPDX-License-Identifier: Apache-2.0
#include "PrintJobs.h"

#include "encoder/StreamEncoder.h"
#include "encoder/StreamFormat.h"
#include "log/Log.h"
#include "transport/PrinterTransport.h"
#include "zarvo_mac.h"

namespace zarvo {
namespace {

StreamSettings settingsFor(int32_t speedLevel, int32_t density)
{
    return {stream::speedValue(maxWidth, speedLevel), stream::densityByte(density)};
}

// The stream buffer of the print jobs: kept from one job to the next so that
// a job does not pay for fresh memory, unless a job made it unusually large.
constexpr std::size_t keptJobBufferBytes = 4 << 20;

ByteBuffer &jobBuffer()
{
    static ByteBuffer buffer;
    return buffer;
}

// Writes the encoded job, when there is one, and gives back what the buffer
// grew beyond its usual size.
int32_t writeJob(int32_t encoded)
{
    ByteBuffer &stream = jobBuffer();
    const int32_t status =
        encoded == ZARVO_OK ? transport::writeToPrinter(stream.data(), stream.size()) : encoded;
    stream.clear();
    stream.shrinkTo(keptJobBufferBytes);
    return status;
}

} // namespace

int32_t selectPrinter(int32_t position, int32_t headWidth)
{
    if (!stream::isSupportedHeadWidth(headWidth)) {
        logProblem("No printer was selected: a head width of %d dots is outside 1 to %d.",
                   headWidth, ZARVO_MAX_HEAD_WIDTH);
        return ZARVO_BAD_HEAD_WIDTH;
    }
    const int32_t opened = transport::openPrinterAt(position);
    maxWidth = headWidth;
    if (opened != 0) {
        logProblem("No printer was selected: the device at position %d could not be opened "
                   "as a printer.",
                   position);
        return ZARVO_SELECT_FAILED;
    }
    logLine(LogLevel::info, "Printer Selection Succeed!");
    return ZARVO_OK;
}

int32_t printRgb(const int32_t *rgb, int32_t height, int32_t width, int32_t speedLevel,
                 int32_t density, int32_t contrast)
{
    return writeJob(encodeRgbRaster(jobBuffer(), rgb, height, width, contrast,
                                    settingsFor(speedLevel, density), maxWidth));
}

int32_t printDots(std::span<const int32_t> dots, int32_t height, int32_t width, int32_t speedLevel,
                  int32_t density)
{
    return writeJob(
        encodeDots(jobBuffer(), dots, height, width, settingsFor(speedLevel, density), maxWidth));
}

int32_t printRgbFixed(const int32_t *rgb, int32_t height, int32_t width)
{
    return writeJob(
        encodeRgbRaster(jobBuffer(), rgb, height, width, fixedThreshold, fixedSettings, maxWidth));
}

} // namespace zarvo
