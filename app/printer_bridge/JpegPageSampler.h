#pragma once

#include "printer_bridge/PrintRaster.h"

#include <optional>

namespace print_raster {

// Decodes a JPEG row by row and keeps only the stored pixels the page samples
// (see PageSampling), so memory stays at one stored row plus the page, and
// decoding stops after the last row the page needs. Empty for JPEGs it leaves
// to the general road (CMYK); throws ImageDecodeError for corrupt data.
// The colours are those Qt's own JPEG decoder gives.
std::optional<QImage> sampleJpegPage(const QByteArray &bytes, const PictureHeader &header,
                                     int width, int height);

} // namespace print_raster
