// SPDX-License-Identifier: Apache-2.0
// Any bytes given to the BMP reader: no crash or runaway allocation, and a
// picture it reads saves and reads back unchanged.
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>

#include "bitmap/BmpFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char *>(data), size));
    const PixelMatrix pixels = zarvo::readBmp(in, "input");
    if (pixels.empty())
        return 0;
    Bitmap bitmap;
    bitmap.fromPixelMatrix(pixels);
    if (pixels.front().empty())
        return 0;
    if (!bitmap.isImage())
        __builtin_trap();

    std::ostringstream out;
    zarvo::writeBmp(out, pixels);
    std::istringstream savedCopy(out.str());
    if (zarvo::readBmp(savedCopy, "saved copy") != pixels)
        __builtin_trap();
    return 0;
}
