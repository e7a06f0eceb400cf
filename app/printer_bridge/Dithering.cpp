// SPDX-License-Identifier: Apache-2.0
#include "printer_bridge/Dithering.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

// Built with -ffp-contract=off: the diffused grey must be computed exactly
// as the library computes it, without fused multiply-adds.
void ditherToBlackAndWhite(PixelList &pixels, int width, int height)
{
    if (width < 1 || height < 1)
        return;
    if (pixels.size() != size_t(width) * size_t(height) * 3)
        throw std::invalid_argument("The pixel list does not match the page size");
    // The error carried into this row and the next, one entry per column with
    // a spare column on each side so the edges need no tests.
    std::vector<double> current(size_t(width) + 2, 0.0);
    std::vector<double> next(size_t(width) + 2, 0.0);
    for (int y = 0; y < height; ++y) {
        int32_t *row = pixels.data() + size_t(y) * size_t(width) * 3;
        for (int x = 0; x < width; ++x) {
            int32_t *pixel = row + size_t(x) * 3;
            const double value = libraryGrey(pixel[0], pixel[1], pixel[2]) + current[size_t(x) + 1];
            const bool black = value < 128.0;
            const double error = value - (black ? 0.0 : 255.0);
            current[size_t(x) + 2] += error * 7.0 / 16.0;
            next[size_t(x)] += error * 3.0 / 16.0;
            next[size_t(x) + 1] += error * 5.0 / 16.0;
            next[size_t(x) + 2] += error * 1.0 / 16.0;
            const int32_t level = black ? 0 : 255;
            pixel[0] = pixel[1] = pixel[2] = level;
        }
        current.swap(next);
        std::fill(next.begin(), next.end(), 0.0);
    }
}
