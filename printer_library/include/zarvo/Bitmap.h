// SPDX-License-Identifier: Apache-2.0
// An uncompressed 24-bit BMP picture held as rows of pixels, top row first.
// Failures are written to standard error; no operation returns an error.
#pragma once

#include <string>
#include <vector>

#include "zarvo/Pixel.h"

using PixelMatrix = std::vector<std::vector<Pixel>>;

class ZARVO_API Bitmap {
  public:
    Bitmap();

    // Replaces the picture with the one in the file; empty when it cannot be read.
    void open(const std::string &path);
    // Writes the picture to the file, creating or truncating it.
    void save(const std::string &path);
    // True when there is at least one pixel, all rows are as long as the
    // first and every component lies between 0 and 255.
    bool isImage();
    // A copy of the picture when it is a valid image, else an empty matrix.
    PixelMatrix toPixelMatrix();
    // Replaces the picture with a copy of `matrix`, unchecked.
    void fromPixelMatrix(const PixelMatrix &matrix);

    PixelMatrix pixels;
};
