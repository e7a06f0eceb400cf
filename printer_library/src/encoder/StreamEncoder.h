// SPDX-License-Identifier: Apache-2.0
// Builds the printer's command stream: the header, one run-length coded
// record per raster row centred in the head width, and the trailer.
#pragma once

#include <cstdint>
#include <span>

#include "encoder/ByteBuffer.h"
#include "encoder/StreamFormat.h"

namespace zarvo {

struct StreamSettings {
    uint16_t speedValue;
    uint8_t densityByte;
};

// The settings and grey threshold of sendByteList, sendToCMD and the test
// picture.
constexpr StreamSettings fixedSettings{stream::fixedSpeedValue, stream::fixedDensityByte};
constexpr int32_t fixedThreshold = 128;

// Both functions replace the content of `out` with a stream and return
// ZARVO_OK, or leave it empty after a message on standard error and return
// ZARVO_BAD_RASTER (no raster, a negative size, too few dot values),
// ZARVO_BAD_HEAD_WIDTH (outside 1 to ZARVO_MAX_HEAD_WIDTH) or
// ZARVO_JOB_TOO_LARGE (a stream beyond ZARVO_MAX_JOB_BYTES). A height of 0
// gives the header and the trailer. A raster wider than the head is cropped
// to its middle.

// The stream of an RGB raster (three values per pixel) whose pixels print
// when their grey value is below `threshold`.
int32_t encodeRgbRaster(ByteBuffer &out, const int32_t *rgb, int32_t height, int32_t width,
                        int32_t threshold, StreamSettings settings, int32_t headWidth);

// The stream of dot values (each compared and coded as one byte).
int32_t encodeDots(ByteBuffer &out, std::span<const int32_t> dots, int32_t height, int32_t width,
                   StreamSettings settings, int32_t headWidth);

} // namespace zarvo
