// SPDX-License-Identifier: Apache-2.0
#include "bitmap/BmpFormat.h"

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include "log/Log.h"

namespace zarvo {
namespace {

// The 14-byte file header and the 40-byte info header together; readBmp and writeBmp index their
// fields from the start of the file.
constexpr std::size_t headersSize = 54;

// Assembles the value from single bytes, lowest first, so neither alignment nor the byte order of
// the machine matters. The casts come before the shifts because a high byte of 128 or more would
// otherwise reach the sign bit of an int.
uint32_t readU32(const uint8_t *at)
{
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
           static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

uint16_t readU16(const uint8_t *at)
{
    return static_cast<uint16_t>(at[0] | at[1] << 8);
}

void putU32(uint8_t *at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// Gives every failed read the same ending: one message and an empty matrix. `reason` follows the
// name directly, so it has to begin with a space.
PixelMatrix refuse(const std::string &name, const char *reason)
{
    LogStream(LogLevel::problem) << name << reason;
    return {};
}

std::streamoff streamLength(std::istream &in)
{
    const std::streampos here = in.tellg();
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    // Puts the read position back, so measuring does not disturb the caller's reading.
    in.seekg(here);
    return length;
}

} // namespace

PixelMatrix readBmp(std::istream &in, const std::string &name)
{
    std::array<uint8_t, headersSize> header{};
    in.read(reinterpret_cast<char *>(header.data()), 2);
    if (in.gcount() != 2 || header[0] != 'B' || header[1] != 'M')
        return refuse(name, " is not in proper BMP format.");
    in.read(reinterpret_cast<char *>(header.data() + 2), headersSize - 2);
    if (static_cast<std::size_t>(in.gcount()) != headersSize - 2)
        return refuse(name, " is not in proper BMP format.");

    const uint32_t dataOffset = readU32(&header[10]);
    const auto width = static_cast<int32_t>(readU32(&header[18]));
    const auto storedHeight = static_cast<int32_t>(readU32(&header[22]));
    const uint16_t bitsPerPixel = readU16(&header[28]);
    const uint32_t compression = readU32(&header[30]);

    if (bitsPerPixel != 24) {
        LogStream(LogLevel::problem) << name << " uses " << bitsPerPixel
                                     << "bits per pixel (bit depth). Bitmap only supports 24bit.";
        return {};
    }
    if (compression != 0)
        return refuse(name, " is compressed. Bitmap only supports uncompressed images.");
    if (width < 0)
        return refuse(name, " has a negative width. Bitmap cannot read it.");
    if (storedHeight == INT32_MIN)
        return refuse(name, " has a height Bitmap cannot hold.");
    // A negative height marks a picture stored top row first. The sign is removed in 64 bits, and
    // only the size of the height is used from here on.
    const bool topRowFirst = storedHeight < 0;
    const int64_t height = topRowFirst ? -static_cast<int64_t>(storedHeight) : storedHeight;
    // A picture without rows is empty and gets no message. Leaving here also keeps zero out of the
    // division below.
    if (height == 0)
        return {};
    if (width == 0)
        return refuse(name, " has rows without pixels. Bitmap cannot read it.");
    const int64_t rowSize = bmpRowSize(width);
    const int64_t available = streamLength(in) - static_cast<int64_t>(dataOffset);
    // Dividing avoids the overflow that rowSize * height could cause. For 2 by 2 pixels a row
    // takes 8 bytes: 16 available bytes pass, while 15 give 7 and are refused. Testing before the
    // matrix is created keeps a false header from causing a huge allocation.
    if (available < 0 || rowSize > available / height)
        return refuse(name, " is shorter than the pixel data its header announces.");

    // The pixels start where the header says, which need not be directly after the 54 bytes read
    // so far.
    in.seekg(dataOffset);
    PixelMatrix pixels(static_cast<std::size_t>(height));
    std::vector<uint8_t> stored(static_cast<std::size_t>(rowSize));
    for (int64_t row = 0; row < height; ++row) {
        in.read(reinterpret_cast<char *>(stored.data()), static_cast<std::streamsize>(rowSize));
        if (in.gcount() != rowSize)
            return refuse(name, " is shorter than the pixel data its header announces.");
        std::vector<Pixel> &line =
            pixels[static_cast<std::size_t>(topRowFirst ? row : height - 1 - row)];
        line.reserve(static_cast<std::size_t>(width));
        for (int32_t x = 0; x < width; ++x) {
            // BMP stores blue, green, red, so the indexes run backwards to fill red, green, blue.
            // The padding at the row's end is read but not used.
            const uint8_t *bgr = &stored[static_cast<std::size_t>(3 * x)];
            line.emplace_back(bgr[2], bgr[1], bgr[0]);
        }
    }
    return pixels;
}

// Needs at least one row, because the width is taken from the first, and a size within 32 bits.
// Bitmap::save checks both beforehand.
void writeBmp(std::ostream &out, const PixelMatrix &pixels)
{
    const auto width = static_cast<int64_t>(pixels.front().size());
    const auto height = static_cast<int64_t>(pixels.size());
    const int64_t rowSize = bmpRowSize(width);

    std::array<uint8_t, headersSize> header{};
    header[0] = 'B';
    header[1] = 'M';
    putU32(&header[2], static_cast<uint32_t>(static_cast<int64_t>(headersSize) + rowSize * height));
    putU32(&header[10], headersSize);
    putU32(&header[14], 40);
    putU32(&header[18], static_cast<uint32_t>(width));
    // A positive height announces bottom row first, which the reversed loop below has to match.
    putU32(&header[22], static_cast<uint32_t>(height));
    header[26] = 1;
    header[28] = 24;
    putU32(&header[38], 2835);
    putU32(&header[42], 2835);
    out.write(reinterpret_cast<const char *>(header.data()), header.size());

    // One buffer serves all rows. Pixels never reach the padding bytes, so these stay zero: at
    // width 3, bytes 9 to 11.
    std::vector<uint8_t> stored(static_cast<std::size_t>(rowSize), 0);
    for (auto row = pixels.rbegin(); row != pixels.rend(); ++row) {
        for (std::size_t x = 0; x < row->size(); ++x) {
            const Pixel &pixel = (*row)[x];
            stored[3 * x] = static_cast<uint8_t>(pixel.blue);
            stored[3 * x + 1] = static_cast<uint8_t>(pixel.green);
            stored[3 * x + 2] = static_cast<uint8_t>(pixel.red);
        }
        out.write(reinterpret_cast<const char *>(stored.data()),
                  static_cast<std::streamsize>(stored.size()));
    }
}

} // namespace zarvo
