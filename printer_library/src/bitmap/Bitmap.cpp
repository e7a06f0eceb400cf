// SPDX-License-Identifier: Apache-2.0
#include "zarvo/Bitmap.h"

#include <cstdint>
#include <fstream>

#include "bitmap/BmpFormat.h"
#include "log/Log.h"

namespace {

// The largest picture whose file size still fits the header's 32-bit field.
constexpr int64_t maxBmpFileSize = UINT32_MAX;

} // namespace

Bitmap::Bitmap() = default;

void Bitmap::open(const std::string &path)
{
    // Cleared before anything can fail, so an unsuccessful open leaves an empty bitmap and not the
    // previous picture.
    pixels.clear();
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        zarvo::LogStream(zarvo::LogLevel::problem)
            << path
            << " could not be opened. Does it exist? Is it already open by another program?";
        return;
    }
    pixels = zarvo::readBmp(file, path);
}

void Bitmap::save(const std::string &path)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        zarvo::LogStream(zarvo::LogLevel::problem)
            << path
            << " could not be opened for editing. Is it already open by another program or "
               "is it read-only?";
        return;
    }
    if (!isImage()) {
        zarvo::logLine(zarvo::LogLevel::problem,
                       "Bitmap cannot be saved. It is not a valid image.");
        return;
    }
    const auto width = static_cast<int64_t>(pixels.front().size());
    // Worked out in 64 bits so that the comparison itself cannot wrap. A picture of 3 by 2 pixels
    // has rows of 12 bytes and takes 54 + 24 = 78.
    if (54 + zarvo::bmpRowSize(width) * static_cast<int64_t>(pixels.size()) > maxBmpFileSize) {
        zarvo::logLine(zarvo::LogLevel::problem,
                       "Bitmap cannot be saved. It is too large for a BMP file.");
        return;
    }
    zarvo::writeBmp(file, pixels);
    // Forces out the buffered bytes so that a late failure, such as a full disk, shows in the
    // stream state tested next.
    file.flush();
    if (!file)
        zarvo::LogStream(zarvo::LogLevel::problem) << path << " could not be written completely.";
}

// Valid means at least one pixel, rows of equal length and every channel within 0 to 255, so save
// can narrow channels to bytes without loss.
bool Bitmap::isImage()
{
    if (pixels.empty() || pixels.front().empty())
        return false;
    const std::size_t width = pixels.front().size();
    for (const auto &row : pixels) {
        if (row.size() != width)
            return false;
        for (const Pixel &pixel : row)
            if (pixel.red < 0 || pixel.red > 255 || pixel.green < 0 || pixel.green > 255 ||
                pixel.blue < 0 || pixel.blue > 255)
                return false;
    }
    return true;
}

// Returns a copy, or an empty matrix when the pixels are not valid, so callers must test before
// indexing.
PixelMatrix Bitmap::toPixelMatrix()
{
    return isImage() ? pixels : PixelMatrix{};
}

// Accepts the matrix unchecked; save and toPixelMatrix test it later.
void Bitmap::fromPixelMatrix(const PixelMatrix &matrix)
{
    pixels = matrix;
}
