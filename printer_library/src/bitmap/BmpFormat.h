// SPDX-License-Identifier: Apache-2.0
// Reading and writing the 24-bit BMP layout that Bitmap supports.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "zarvo/Bitmap.h"

namespace zarvo {

// Reads a BMP from `in`; `name` starts the messages written to standard
// error. Returns the picture top row first, or an empty matrix when the data
// is not a 24-bit uncompressed BMP that fits in what `in` holds.
PixelMatrix readBmp(std::istream &in, const std::string &name);

// Writes a valid image (see Bitmap::isImage) as a BMP, bottom row first.
void writeBmp(std::ostream &out, const PixelMatrix &pixels);

// Bytes per stored row: three per pixel, padded to a multiple of four.
constexpr int64_t bmpRowSize(int64_t width)
{
    return 3 * width + width % 4;
}

} // namespace zarvo
