// SPDX-License-Identifier: Apache-2.0
// Encoding a full-size label (800 x 1080 dots) into the printer's command
// stream, beside reading the same raster once (the sum of its values). The
// goal is encoding within twice the time of that read.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "encoder/StreamEncoder.h"
#include "encoder/StreamFormat.h"

namespace {

constexpr int32_t width = 800;
constexpr int32_t height = 1080;
constexpr int32_t headWidth = 832;

struct Raster {
    std::vector<int32_t> rgb =
        std::vector<int32_t>(3 * static_cast<std::size_t>(width) * height, 255);

    void set(int32_t x, int32_t y, int32_t red, int32_t green, int32_t blue)
    {
        int32_t *pixel = &rgb[3 * (static_cast<std::size_t>(y) * width + x)];
        pixel[0] = red;
        pixel[1] = green;
        pixel[2] = blue;
    }
};

// Black on white: a frame, lines of text-like strokes, a barcode and boxes.
Raster lineArt()
{
    Raster raster;
    std::mt19937 random(1);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const bool frame = x < 6 || y < 6 || x >= width - 6 || y >= height - 6;
            const bool textLine = y % 48 > 12 && y % 48 < 36 && y < 600 && x > 40 && x < 760;
            const bool stroke = textLine && (x * 7 + (y / 48) * 13) % 23 < 4;
            const bool barcode = y >= 650 && y < 850 && x > 100 && x < 700 && (x * x / 97) % 5 < 2;
            const bool box =
                y >= 900 && y < 1040 && ((x > 80 && x < 86) || (x > 300 && x < 306) || y % 70 < 4);
            if (frame || stroke || barcode || box)
                raster.set(x, y, 0, 0, 0);
        }
    return raster;
}

// A photograph: smooth colour gradients with grain.
Raster photograph()
{
    Raster raster;
    std::mt19937 random(2);
    std::normal_distribution<double> grain(0.0, 18.0);
    auto channel = [&](double value) {
        return static_cast<int32_t>(std::clamp(value + grain(random), 0.0, 255.0));
    };
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const double shade = 127.5 + 90 * std::sin(x / 70.0) * std::cos(y / 95.0) +
                                 30 * std::sin((x + y) / 23.0);
            raster.set(x, y, channel(shade + 20), channel(shade), channel(shade - 25));
        }
    return raster;
}

const Raster &rasterFor(const benchmark::State &state)
{
    static const Raster art = lineArt();
    static const Raster photo = photograph();
    return state.range(0) == 0 ? art : photo;
}

void readRaster(benchmark::State &state)
{
    const Raster &raster = rasterFor(state);
    for (auto _ : state) {
        int64_t total = std::accumulate(raster.rgb.begin(), raster.rgb.end(), int64_t{0});
        benchmark::DoNotOptimize(total);
    }
    state.SetLabel(state.range(0) == 0 ? "line art" : "photograph");
}

void encodeRaster(benchmark::State &state)
{
    const Raster &raster = rasterFor(state);
    const zarvo::StreamSettings settings{zarvo::stream::speedValue(headWidth, 3),
                                         zarvo::stream::densityByte(12)};
    // One buffer for job after job, as the library keeps it.
    zarvo::ByteBuffer stream;
    for (auto _ : state) {
        zarvo::encodeRgbRaster(stream, raster.rgb.data(), height, width, 128, settings, headWidth);
        benchmark::DoNotOptimize(stream.data());
    }
    state.counters["stream_bytes"] = static_cast<double>(stream.size());
    state.SetLabel(state.range(0) == 0 ? "line art" : "photograph");
}

} // namespace

BENCHMARK(readRaster)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(encodeRaster)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
