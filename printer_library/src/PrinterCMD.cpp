// SPDX-License-Identifier: Apache-2.0
#include "zarvo/PrinterCMD.h"

#include <cstdlib>

#include "PrintJobs.h"
#include "encoder/RunCode.h"
#include "encoder/StreamEncoder.h"
#include "log/Log.h"
#include "transport/PrinterTransport.h"
#include "zarvo/Bitmap.h"
#include "zarvo_mac.h"

namespace {

// ZARVO_TEST_BMP, else the picture installed with the library.
std::string testPicturePath()
{
    const char *path = std::getenv("ZARVO_TEST_BMP");
    // An unset variable and an empty one both lead to the default. The null test must stay first,
    // because the second test reads the string.
    return path != nullptr && *path != '\0' ? path : ZARVO_DEFAULT_TEST_BMP;
}

} // namespace

void PrinterCMD::sendByteListWithSettings(const int32_t *rgb, int32_t height, int32_t width,
                                          int32_t speedLevel, int32_t density, int32_t contrast)
{
    zarvo::printRgb(rgb, height, width, speedLevel, density, contrast);
}

void PrinterCMD::sendToCMDWithSettings(std::vector<int32_t> dots, int32_t height, int32_t width,
                                       int32_t speedLevel, int32_t density)
{
    zarvo::printDots(dots, height, width, speedLevel, density);
}

void PrinterCMD::sendByteList(const int32_t *rgb, int32_t height, int32_t width)
{
    zarvo::printRgbFixed(rgb, height, width);
}

// Returns the encoded bytes and sends nothing. It encodes into a buffer of its own, so the buffer
// shared by the print jobs is untouched.
std::vector<uint8_t> PrinterCMD::sendToCMD(std::vector<int32_t> dots, int32_t height, int32_t width)
{
    zarvo::ByteBuffer stream;
    zarvo::encodeDots(stream, dots, height, width, zarvo::fixedSettings, maxWidth);
    return stream.toVector();
}

// Appends one encoded run to `out` and keeps what is already there. With 10 bytes present and a
// run that encodes to 3, `out` ends at 13.
void PrinterCMD::Fib(int32_t length, uint8_t colour, std::vector<uint8_t> &out)
{
    const std::size_t start = out.size();
    // writeRun writes through a raw pointer, so the room for the longest encoding must exist
    // beforehand. The resize may move the data, which is why the start is kept as an index and
    // data() is taken afterwards.
    out.resize(start + static_cast<std::size_t>(zarvo::runCodeBound(length)));
    const uint8_t *end = zarvo::writeRun(out.data() + start, length, colour);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

// Loads and encodes the picture with the fixed settings but leaves the writing to the caller, as
// testPrinter does. An empty result means there was no usable picture.
std::vector<uint8_t> PrinterCMD::sentFileLocation(const std::string &path)
{
    Bitmap bitmap;
    bitmap.open(path);
    // Passing this test guarantees at least one row and one pixel, which the matrix[0][0] and
    // matrix[0].size() accesses below depend on.
    if (!bitmap.isImage()) {
        zarvo::logProblem("%s is not a picture that can be printed; nothing to print.",
                          path.c_str());
        return {};
    }
    PixelMatrix matrix = bitmap.toPixelMatrix();
    matrix[0][0].red = 0;
    bitmap.fromPixelMatrix(matrix);

    const auto height = static_cast<int32_t>(matrix.size());
    const auto width = static_cast<int32_t>(matrix[0].size());
    std::vector<int32_t> rgb;
    // Three values per pixel, row after row: in a picture 4 pixels wide, the second row starts at
    // index 12.
    rgb.reserve(3 * matrix.size() * matrix[0].size());
    for (const auto &row : matrix)
        for (const Pixel &pixel : row)
            rgb.insert(rgb.end(), {pixel.red, pixel.green, pixel.blue});
    zarvo::ByteBuffer stream;
    zarvo::encodeRgbRaster(stream, rgb.data(), height, width, zarvo::fixedThreshold,
                           zarvo::fixedSettings, maxWidth);
    return stream.toVector();
}

void PrinterCMD::testPrinter()
{
    const std::vector<uint8_t> stream = sentFileLocation(testPicturePath());
    if (!stream.empty())
        zarvo::transport::writeToPrinter(stream.data(), stream.size());
}

void PrinterCMD::setPrinter(int32_t position, int32_t headWidth)
{
    zarvo::selectPrinter(position, headWidth);
}

void PrinterCMD::setPrinterDevice(int32_t position, int32_t)
{
    zarvo::transport::openPrinterAt(position);
}

// Puts the head width back to its default, then lets go of the printer and of the arrivals still
// pending, so a new selection is needed to set another width.
void PrinterCMD::clearData()
{
    zarvo::logLine(zarvo::LogLevel::info, "Reseting...");
    maxWidth = ZARVO_DEFAULT_HEAD_WIDTH;
    zarvo::transport::releasePrinter();
    zarvo::transport::forgetArrivals();
}

void PrinterCMD::ClassPublicTest()
{
    PrivateClassTest();
}

void PrinterCMD::PrivateClassTest()
{
    zarvo::logLine(zarvo::LogLevel::info, "Private Class: Hello, PrinterCMD");
}

std::string PrinterListString()
{
    // Called for its effect on the device list before the text is built; the returned pointer is
    // not needed.
    zarvo::transport::listDevices();
    return zarvo::transport::productIdText();
}
