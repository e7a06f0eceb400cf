// SPDX-License-Identifier: Apache-2.0
// One picture element of a Bitmap: red, green and blue, each 0 to 255 in a
// valid image.
#pragma once

#include <cstdint>

#include "zarvo/export.h"

class ZARVO_API Pixel {
  public:
    Pixel();
    Pixel(int32_t r, int32_t g, int32_t b);

    bool operator==(const Pixel &other) const = default;

    int32_t red;
    int32_t green;
    int32_t blue;
};
