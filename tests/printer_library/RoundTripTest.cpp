// SPDX-License-Identifier: Apache-2.0
// Properties of the encoder over random input: the decoder gives back the
// header fields and the thresholded raster, centred or cropped in the head;
// the grey comparison agrees with the plain formula everywhere.
#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "RasterHelpers.h"
#include "StreamDecoder.h"
#include "encoder/DotReduction.h"
#include "encoder/StreamEncoder.h"
#include "encoder/StreamFormat.h"

namespace {

// The rows the printer should print: the raster's dots centred between
// white margins, or the middle of a raster wider than the head.
std::vector<uint8_t> expectedRows(const std::vector<uint8_t> &dots, int32_t height, int32_t width,
                                  int32_t headWidth)
{
    std::vector<uint8_t> rows;
    const int32_t columns = std::min(width, headWidth);
    // Drops half of the surplus on the left: 700 dots on a 600-dot head start at dot 50. When the
    // surplus is odd, the extra dot is lost on the right.
    const int32_t first = width > headWidth ? (width - headWidth) / 2 : 0;
    // An odd remainder goes to the right margin: 5 dots on an 8-dot head get 1 white dot on the
    // left and 8 - 5 - 1 = 2 on the right. For a cropped raster both margins are 0.
    const int32_t left = (headWidth - columns) / 2;
    for (int32_t y = 0; y < height; ++y) {
        rows.insert(rows.end(), static_cast<std::size_t>(left), 0);
        const auto start = dots.begin() + static_cast<long>(y) * width + first;
        rows.insert(rows.end(), start, start + columns);
        rows.insert(rows.end(), static_cast<std::size_t>(headWidth - columns - left), 0);
    }
    return rows;
}

// Dot i is bit i % 64 of word i / 64, counted from the lowest bit: dot 70 is bit 6 of word 1. The
// shift binds tighter than the `&`, so no further brackets are needed.
int dotAt(const std::vector<uint64_t> &bits, int32_t i)
{
    return static_cast<int>(bits[static_cast<std::size_t>(i) / 64] >> (i % 64) & 1);
}

// Collects the rows in the order the decoder hands them over, one byte per dot and without gaps,
// the same layout as expectedRows. A decoding error is recorded as a test failure, but the dots
// received so far are still returned.
std::vector<uint8_t> decodedDots(const zarvo::ByteBuffer &stream, zarvo::DecodedStream &decoded)
{
    std::vector<uint8_t> dots;
    zarvo::DecodeError error;
    const bool ok = zarvo::decodeStream(
        {stream.data(), stream.size()}, decoded, error,
        [&](std::span<const uint8_t> row) { dots.insert(dots.end(), row.begin(), row.end()); });
    EXPECT_TRUE(ok) << "offset " << error.offset << ": " << error.message;
    return dots;
}

} // namespace

TEST(RoundTrip, RandomRastersDecodeToTheirThresholdedDots)
{
    // The fixed seed makes a failing round come back when the test is run again with the same
    // standard library.
    std::mt19937 random(7);
    auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int round = 0; round < 300; ++round) {
        const int32_t height = pick(1, 12);
        const int32_t width = pick(1, 700);
        // About one round in four takes a head no wider than the raster, which exercises cropping;
        // the others add 0 to 300 dots, which exercises the margins.
        const int32_t headWidth = pick(0, 3) == 0 ? pick(1, width) : width + pick(0, 300);
        // Reaches past 0 and 255 on both sides, so thresholds outside the range of the colour
        // components are encoded too.
        const int32_t threshold = pick(-5, 300);
        const int32_t level = pick(0, 7);
        const int32_t density = pick(-1, 22);
        const Raster raster = randomRaster(random, height, width);
        // Holds the converted values, not `level` and `density`, so that they can be compared
        // directly with the decoded header below.
        const zarvo::StreamSettings settings{zarvo::stream::speedValue(headWidth, level),
                                             zarvo::stream::densityByte(density)};

        zarvo::ByteBuffer stream;
        zarvo::encodeRgbRaster(stream, raster.rgb.data(), height, width, threshold, settings,
                               headWidth);
        zarvo::DecodedStream decoded;
        const std::vector<uint8_t> dots = decodedDots(stream, decoded);
        ASSERT_EQ(decoded.speedValue, settings.speedValue);
        ASSERT_EQ(decoded.densityByte, settings.densityByte);
        ASSERT_EQ(decoded.rowCount, height);
        // A row in the stream is as wide as the head, margins included, whatever the width of the
        // raster.
        ASSERT_EQ(decoded.rowWidth, headWidth);
        ASSERT_EQ(dots, expectedRows(thresholded(raster, threshold), height, width, headWidth))
            << width << " dots on a " << headWidth << "-dot head, threshold " << threshold;

        // The dot-list road gives the same stream.
        const std::vector<uint8_t> reference = thresholded(raster, threshold);
        // encodeDots is given 32-bit values, so the byte dots are widened first.
        const std::vector<int32_t> dotValues(reference.begin(), reference.end());
        zarvo::ByteBuffer fromDots;
        zarvo::encodeDots(fromDots, dotValues, height, width, settings, headWidth);
        ASSERT_EQ(fromDots.toVector(), stream.toVector());
    }
}

TEST(RoundTrip, GreyComparisonMatchesTheFormulaForEveryColour)
{
    // One row carries all 256 blues for a fixed red and green, so 256 x 256 rows cover all
    // 16,777,216 colours at each threshold.
    std::vector<int32_t> rgb(3 * 256);
    std::vector<uint64_t> dots(zarvo::DotReducer::wordsFor(256));
    for (const int32_t threshold : {1, 128, 201}) {
        const zarvo::DotReducer reducer(threshold);
        for (int32_t red = 0; red < 256; ++red)
            for (int32_t green = 0; green < 256; ++green) {
                for (int32_t blue = 0; blue < 256; ++blue) {
                    rgb[3 * blue] = red;
                    rgb[3 * blue + 1] = green;
                    rgb[3 * blue + 2] = blue;
                }
                reducer.reduce(rgb.data(), 256, dots.data());
                for (int32_t blue = 0; blue < 256; ++blue)
                    ASSERT_EQ(dotAt(dots, blue),
                              zarvo::greyValue(red, green, blue) < threshold ? 1 : 0)
                        << red << ", " << green << ", " << blue << " at " << threshold;
            }
    }
}

TEST(RoundTrip, GreyComparisonMatchesTheFormulaForAnyIntegers)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<int32_t> anyValue(INT32_MIN, INT32_MAX);
    std::uniform_int_distribution<int32_t> smallValue(-300, 300);
    // Eleven values around the places where a comparison could go wrong: the ends of the integer
    // range, zero, the middle and the limits of a byte. The `% 11` below must follow the length of
    // this list.
    const int32_t extremes[] = {INT32_MIN, INT32_MIN + 1, -256, -1,  0,        1,
                                127,       128,           255,  256, INT32_MAX};
    // 131 is 2 x 64 + 3, so the longest rows run three dots into a third word.
    std::vector<int32_t> rgb(3 * 131);
    std::vector<uint64_t> dots(zarvo::DotReducer::wordsFor(131));
    for (int round = 0; round < 20000; ++round) {
        // Every third round takes an extreme threshold. As 3 and 11 share no factor, all eleven
        // come up in turn: round 3 uses entry 3, which is -1, and round 33 uses entry 0.
        const int32_t threshold = round % 3 == 0 ? extremes[round % 11] : smallValue(random);
        // Even rounds use components from -300 to 300. Odd rounds use the whole integer range, or
        // only extremes when the round is a multiple of 5; round 15 thus combines extreme
        // components with an extreme threshold.
        for (int32_t &value : rgb)
            value = round % 2 == 0 ? smallValue(random)
                                   : (round % 5 == 0 ? extremes[random() % 11] : anyValue(random));
        // Gives 1 to 131 pixels, never an empty row. `dots` is not cleared between rounds, so only
        // the first `count` dots may be checked.
        const int32_t count = 1 + static_cast<int32_t>(random() % 131);
        zarvo::DotReducer(threshold).reduce(rgb.data(), count, dots.data());
        for (int32_t i = 0; i < count; ++i)
            ASSERT_EQ(dotAt(dots, i),
                      zarvo::greyValue(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]) < threshold ? 1
                                                                                               : 0)
                << rgb[3 * i] << ", " << rgb[3 * i + 1] << ", " << rgb[3 * i + 2] << " at "
                << threshold;
    }
}
