// SPDX-License-Identifier: Apache-2.0
#include "encoder/StreamEncoder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "encoder/DotReduction.h"
#include "encoder/RunCode.h"
#include "encoder/StreamFormat.h"
#include "log/Log.h"
#include "zarvo_mac.h"

namespace zarvo {
namespace {

// Where the printed columns of a row sit in the head.
struct RowPlacement {
    int32_t firstColumn = 0; // of the raster; non-zero when it is cropped
    int32_t columns = 0;
    int32_t leftMargin = 0;
    int32_t rightMargin = 0;
};

int32_t placeRows(int32_t width, int32_t headWidth, RowPlacement &placement)
{
    if (!stream::isSupportedHeadWidth(headWidth)) {
        logProblem("The head width is %d dots, outside 1 to %d: nothing can be printed.", headWidth,
                   ZARVO_MAX_HEAD_WIDTH);
        return ZARVO_BAD_HEAD_WIDTH;
    }
    if (width > headWidth) {
        logProblem(
            "The raster is %d dots wide, wider than the %d-dot head: only its middle %d dots are "
            "printed.",
            width, headWidth, headWidth);
        placement = {(width - headWidth) / 2, headWidth, 0, 0};
        return ZARVO_OK;
    }
    const int32_t spare = headWidth - width;
    placement = {0, width, spare / 2, spare / 2 + spare % 2};
    return ZARVO_OK;
}

// Runs of equal bytes, however many colours there are: the first position
// from `from` on whose dot differs from `colour`, eight dots at a time.
int32_t endOfRun(const uint8_t *dots, int32_t from, int32_t end, uint8_t colour)
{
    const uint64_t same = colour * 0x0101010101010101ULL;
    int32_t i = from;
    for (; i + 8 <= end; i += 8) {
        uint64_t word;
        std::memcpy(&word, dots + i, sizeof word);
        if (const uint64_t differs = word ^ same; differs != 0) {
            if constexpr (std::endian::native == std::endian::little)
                return i + std::countr_zero(differs) / 8;
            else
                return i + std::countl_zero(differs) / 8;
        }
    }
    while (i < end && dots[i] == colour)
        ++i;
    return i;
}

uint8_t *writeByteRuns(uint8_t *out, const uint8_t *dots, int32_t count)
{
    for (int32_t i = 0; i < count;) {
        const uint8_t colour = dots[i];
        const int32_t end = endOfRun(dots, i + 1, count, colour);
        out = writeRun(out, end - i, colour);
        i = end;
    }
    return out;
}

// Runs of dots held as bits (bit i of word i / 64 is dot i). A set bit of
// `changes` marks a dot that differs from the one before it, so each run
// costs one bit scan and the colour simply alternates.
uint8_t *writeBitRuns(uint8_t *out, const uint64_t *bits, int32_t count)
{
    if (count == 0)
        return out;
    uint8_t colour = bits[0] & 1;
    uint64_t previousDot = colour;
    int32_t runStart = 0;
    const int32_t words = (count + 63) / 64;
    for (int32_t w = 0; w < words; ++w) {
        uint64_t changes = bits[w] ^ (bits[w] << 1 | previousDot);
        previousDot = bits[w] >> 63;
        if (w == words - 1 && count % 64 != 0)
            changes &= (uint64_t{1} << (count % 64)) - 1;
        for (; changes != 0; changes &= changes - 1) {
            const int32_t position = 64 * w + std::countr_zero(changes);
            out = writeRun(out, position - runStart, colour);
            colour ^= 1;
            runStart = position;
        }
    }
    return writeRun(out, count - runStart, colour);
}

int32_t refuseTooLarge(ByteBuffer &out, int32_t height, int32_t headWidth, uint64_t bytes)
{
    out.clear();
    logProblem("Nothing was printed: %d rows on a %d-dot head need %llu bytes or more, beyond "
               "the %zu bytes a job may take.",
               height, headWidth, static_cast<unsigned long long>(bytes), stream::maxJobBytes);
    return ZARVO_JOB_TOO_LARGE;
}

// Header, rows and trailer. `writeDots(row, out)` writes the runs of the
// printed columns of one row and returns the end of what it wrote. A raster
// whose stream cannot fit in a job is refused before anything is reserved
// for it, and a stream that outgrows a job on the way is dropped.
template <typename WriteDots>
int32_t buildStream(ByteBuffer &out, StreamSettings settings, int32_t height,
                    const RowPlacement &placement, WriteDots writeDots)
{
    const auto header = stream::header(settings.speedValue, settings.densityByte);
    const uint64_t frame = header.size() + stream::trailer.size();
    // Every row takes at least its marks, its margins and one run of dots.
    const auto leastRow = static_cast<uint64_t>(4 + runCodeLength(placement.leftMargin) +
                                                runCodeLength(placement.columns) +
                                                runCodeLength(placement.rightMargin));
    const uint64_t least = frame + static_cast<uint64_t>(height) * leastRow;
    const int32_t headWidth = placement.leftMargin + placement.columns + placement.rightMargin;
    if (least > stream::maxJobBytes)
        return refuseTooLarge(out, height, headWidth, least);

    out.room(static_cast<std::size_t>(
        std::min<uint64_t>(frame + static_cast<uint64_t>(height) * 16, stream::maxJobBytes)));
    out.append(header.data(), header.size());

    const auto rowBound = static_cast<std::size_t>(8 + 2 * static_cast<int64_t>(placement.columns) +
                                                   runCodeBound(placement.leftMargin) +
                                                   runCodeBound(placement.rightMargin));
    constexpr std::size_t rowsEndBefore = stream::maxJobBytes - stream::trailer.size();
    for (int32_t row = 0; row < height; ++row) {
        uint8_t *at = out.room(rowBound);
        *at++ = stream::rowStart[0];
        *at++ = stream::rowStart[1];
        // Margins are runs of their own, never merged with white dots.
        at = writeRun(at, placement.leftMargin, 0);
        at = writeDots(row, at);
        at = writeRun(at, placement.rightMargin, 0);
        *at++ = stream::rowEnd[0];
        *at++ = stream::rowEnd[1];
        out.commit(at);
        if (out.size() > rowsEndBefore) [[unlikely]]
            return refuseTooLarge(out, height, headWidth, out.size() + stream::trailer.size());
    }
    out.append(stream::trailer.data(), stream::trailer.size());
    return ZARVO_OK;
}

} // namespace

int32_t encodeRgbRaster(ByteBuffer &out, const int32_t *rgb, int32_t height, int32_t width,
                        int32_t threshold, StreamSettings settings, int32_t headWidth)
{
    out.clear();
    if (rgb == nullptr) {
        logLine(LogLevel::problem, "Nothing to print: there is no raster.");
        return ZARVO_BAD_RASTER;
    }
    if (height < 0 || width < 0) {
        logProblem("Nothing to print: a raster cannot be %d x %d dots.", width, height);
        return ZARVO_BAD_RASTER;
    }
    RowPlacement placement;
    if (const int32_t placed = placeRows(width, headWidth, placement); placed != ZARVO_OK)
        return placed;
    const DotReducer reducer(threshold);
    const int64_t rowValues = 3 * static_cast<int64_t>(width);
    const int32_t *first = rgb + 3 * static_cast<int64_t>(placement.firstColumn);
    std::vector<uint64_t> bits(DotReducer::wordsFor(placement.columns));
    return buildStream(out, settings, height, placement, [&](int32_t row, uint8_t *at) {
        reducer.reduce(first + row * rowValues, placement.columns, bits.data());
        return writeBitRuns(at, bits.data(), placement.columns);
    });
}

int32_t encodeDots(ByteBuffer &out, std::span<const int32_t> dots, int32_t height, int32_t width,
                   StreamSettings settings, int32_t headWidth)
{
    out.clear();
    if (height < 0 || width < 0) {
        logProblem("Nothing to print: a raster cannot be %d x %d dots.", width, height);
        return ZARVO_BAD_RASTER;
    }
    if (static_cast<uint64_t>(dots.size()) <
        static_cast<uint64_t>(height) * static_cast<uint64_t>(width)) {
        logProblem("Nothing to print: %zu dot values are fewer than %d x %d.", dots.size(), width,
                   height);
        return ZARVO_BAD_RASTER;
    }
    RowPlacement placement;
    if (const int32_t placed = placeRows(width, headWidth, placement); placed != ZARVO_OK)
        return placed;
    std::vector<uint8_t> rowDots(static_cast<std::size_t>(placement.columns));
    return buildStream(out, settings, height, placement, [&](int32_t row, uint8_t *at) {
        const int32_t *values =
            dots.data() + static_cast<int64_t>(row) * width + placement.firstColumn;
        for (int32_t i = 0; i < placement.columns; ++i)
            rowDots[static_cast<std::size_t>(i)] = static_cast<uint8_t>(values[i]);
        return writeByteRuns(at, rowDots.data(), placement.columns);
    });
}

} // namespace zarvo
