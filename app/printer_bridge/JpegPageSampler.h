// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "printer_bridge/PrintRaster.h"

#include <optional>

namespace print_raster {

// Decodes a JPEG row by row and keeps only the stored pixels the page samples
// (see PageSampling), so memory stays at one stored row plus the page whatever
// the picture's height; libjpeg's own memory is capped by the allocation
// limit (a progressive JPEG keeps its coefficients, so a huge one is refused
// as too large). Every row is read to the end of the data, so a file cut
// short is refused as cut off rather than printed with a grey or black rest.
// Empty for JPEGs it leaves to the general road (CMYK), after checking that
// they are whole; throws ImageDecodeError for cut or corrupt data. The colours
// are those Qt's own JPEG decoder gives.
std::optional<QImage> sampleJpegPage(const QByteArray &bytes, const PictureHeader &header,
                                     int width, int height);

// Why libjpeg cannot take the bytes (cut off, too large or damaged), for a
// JPEG that another reader refused.
PictureProblem jpegProblem(const QByteArray &bytes);

} // namespace print_raster
