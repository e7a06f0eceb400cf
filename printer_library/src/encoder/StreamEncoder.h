// Builds the printer's command stream: the header, one run-length coded
// record per raster row centred in the head width, and the trailer.
#pragma once

#include <cstdint>
#include <span>

#include "encoder/ByteBuffer.h"

namespace zarvo {

struct StreamSettings {
    uint16_t speedValue;
    uint8_t densityByte;
};

// Both functions replace the content of `out` with a stream.

// The stream of an RGB raster (three values per pixel) whose pixels print
// when their grey value is below `threshold`. Empty, after a message on
// standard error, when there is nothing to print: no raster, a height or
// width of 0 or less, or a head width below 1. A raster wider than the head
// is cropped to its middle.
void encodeRgbRaster(ByteBuffer &out, const int32_t *rgb, int32_t height, int32_t width,
                     int32_t threshold, StreamSettings settings, int32_t headWidth);

// The stream of dot values (each compared and coded as one byte). A height of
// 0 gives the header and the trailer; a negative size, too few dots or a head
// width below 1 give an empty stream after a message.
void encodeDots(ByteBuffer &out, std::span<const int32_t> dots, int32_t height, int32_t width,
                StreamSettings settings, int32_t headWidth);

} // namespace zarvo
