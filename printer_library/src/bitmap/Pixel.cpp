// SPDX-License-Identifier: Apache-2.0
#include "zarvo/Pixel.h"

// Black by default, which lies within the range isImage accepts.
Pixel::Pixel() : red(0), green(0), blue(0) {}

Pixel::Pixel(int32_t r, int32_t g, int32_t b) : red(r), green(g), blue(b) {}
