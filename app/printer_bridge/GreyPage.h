// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "printer_bridge/PrintRaster.h"

#include <QImage>

#include <array>
#include <cstdint>

// A page of dots as 8-bit grey, each value the grey the printer library
// computes from a pixel (printer_bridge/LibraryGrey.h): a quarter
// of the memory of the library's red, green and blue per dot, and no
// picture encoding on the way. The library's raster is made from it only
// for the moment a copy is sent.
namespace grey_page {

// Red, green and blue that the library reads as exactly `grey` (equal
// channels are not always that: 0.3 + 0.59 + 0.11 falls short of 1 in
// binary, and the library truncates).
const std::array<int32_t, 3> &libraryRgb(uint8_t grey);

// The library's raster of a QImage::Format_Grayscale8 page, row after row:
// `rgb` holds width × height × 3 values.
void fillLibraryRaster(const QImage &page, int32_t *rgb);

} // namespace grey_page
