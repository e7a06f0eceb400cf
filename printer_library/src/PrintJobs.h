// SPDX-License-Identifier: Apache-2.0
// The work behind the exports that select the printer and print: each
// returns ZARVO_OK or one of the status codes of zarvo_mac.h.
#pragma once

#include <cstdint>
#include <span>

namespace zarvo {

// Opens the listed device at `position` and sets the head width; a head
// width the stream cannot take changes nothing.
int32_t selectPrinter(int32_t position, int32_t headWidth);

// Encodes with the settings header and writes the stream.
int32_t printRgb(const int32_t *rgb, int32_t height, int32_t width, int32_t speedLevel,
                 int32_t density, int32_t contrast);
int32_t printDots(std::span<const int32_t> dots, int32_t height, int32_t width, int32_t speedLevel,
                  int32_t density);
// Encodes with the fixed header and threshold 128 and writes the stream.
int32_t printRgbFixed(const int32_t *rgb, int32_t height, int32_t width);

} // namespace zarvo
