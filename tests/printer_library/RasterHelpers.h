// SPDX-License-Identifier: Apache-2.0
// Rasters for the encoder tests and what the printer should make of them.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "encoder/DotReduction.h"

struct Raster {
    int32_t height = 0;
    int32_t width = 0;
    std::vector<int32_t> rgb; // three values per pixel

    static Raster filled(int32_t height, int32_t width, int32_t grey)
    {
        return {height, width,
                std::vector<int32_t>(3 * static_cast<std::size_t>(height) * width, grey)};
    }

    void set(int32_t row, int32_t column, int32_t red, int32_t green, int32_t blue)
    {
        const std::size_t at = 3 * (static_cast<std::size_t>(row) * width + column);
        rgb[at] = red;
        rgb[at + 1] = green;
        rgb[at + 2] = blue;
    }
};

// The dots of the raster by the grey formula, written out plainly.
inline std::vector<uint8_t> thresholded(const Raster &raster, int32_t threshold)
{
    std::vector<uint8_t> dots;
    for (std::size_t i = 0; i + 2 < raster.rgb.size(); i += 3)
        dots.push_back(
            zarvo::greyValue(raster.rgb[i], raster.rgb[i + 1], raster.rgb[i + 2]) < threshold ? 1
                                                                                              : 0);
    return dots;
}

// A raster of random pixels: any grey, or mostly black and white runs.
inline Raster randomRaster(std::mt19937 &random, int32_t height, int32_t width)
{
    Raster raster = Raster::filled(height, width, 255);
    std::uniform_int_distribution<int> component(0, 255);
    std::bernoulli_distribution flip(0.1);
    const bool runs = std::bernoulli_distribution(0.5)(random);
    int32_t level = 255;
    for (std::size_t i = 0; i < raster.rgb.size(); i += 3) {
        if (runs) {
            if (flip(random))
                level = 255 - level;
            raster.rgb[i] = raster.rgb[i + 1] = raster.rgb[i + 2] = level;
        } else {
            raster.rgb[i] = component(random);
            raster.rgb[i + 1] = component(random);
            raster.rgb[i + 2] = component(random);
        }
    }
    return raster;
}
