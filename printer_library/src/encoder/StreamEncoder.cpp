#include "encoder/StreamEncoder.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <vector>

#include "encoder/DotReduction.h"
#include "encoder/RunCode.h"
#include "encoder/StreamFormat.h"

namespace zarvo {
namespace {

// Where the printed columns of a row sit in the head.
struct RowPlacement {
    int32_t firstColumn = 0; // of the raster; non-zero when it is cropped
    int32_t columns = 0;
    int32_t leftMargin = 0;
    int32_t rightMargin = 0;
};

bool placeRows(int32_t width, int32_t headWidth, RowPlacement &placement)
{
    if (headWidth < 1) {
        std::fprintf(stderr, "The head width is %d dots: nothing can be printed.\n", headWidth);
        return false;
    }
    if (width > headWidth) {
        std::fprintf(
            stderr,
            "The raster is %d dots wide, wider than the %d-dot head: only its middle %d dots are "
            "printed.\n",
            width, headWidth, headWidth);
        placement = {(width - headWidth) / 2, headWidth, 0, 0};
        return true;
    }
    const int32_t spare = headWidth - width;
    placement = {0, width, spare / 2, spare / 2 + spare % 2};
    return true;
}

// The first position from `from` on whose dot differs from `colour`,
// comparing eight dots at a time.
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

uint8_t *writeRow(uint8_t *out, const uint8_t *dots, const RowPlacement &placement)
{
    *out++ = stream::rowStart[0];
    *out++ = stream::rowStart[1];
    out = writeRun(out, placement.leftMargin, 0);
    for (int32_t i = 0; i < placement.columns;) {
        const uint8_t colour = dots[i];
        const int32_t end = endOfRun(dots, i + 1, placement.columns, colour);
        out = writeRun(out, end - i, colour);
        i = end;
    }
    out = writeRun(out, placement.rightMargin, 0);
    *out++ = stream::rowEnd[0];
    *out++ = stream::rowEnd[1];
    return out;
}

// Header, rows and trailer; `rowDots(row, dots)` fills the dots of the
// printed columns of one row.
template <typename RowDots>
ByteBuffer buildStream(StreamSettings settings, int32_t height, const RowPlacement &placement,
                       RowDots rowDots)
{
    ByteBuffer out;
    const auto header = stream::header(settings.speedValue, settings.densityByte);
    out.room(header.size() + stream::trailer.size() + static_cast<std::size_t>(height) * 16);
    out.append(header.data(), header.size());

    const auto rowBound = static_cast<std::size_t>(8 + 2 * static_cast<int64_t>(placement.columns) +
                                                   runCodeBound(placement.leftMargin) +
                                                   runCodeBound(placement.rightMargin));
    std::vector<uint8_t> dots(static_cast<std::size_t>(placement.columns));
    for (int32_t row = 0; row < height; ++row) {
        rowDots(row, dots.data());
        out.commit(writeRow(out.room(rowBound), dots.data(), placement));
    }
    out.append(stream::trailer.data(), stream::trailer.size());
    return out;
}

} // namespace

ByteBuffer encodeRgbRaster(const int32_t *rgb, int32_t height, int32_t width, int32_t threshold,
                           StreamSettings settings, int32_t headWidth)
{
    if (rgb == nullptr || height <= 0 || width <= 0) {
        std::fprintf(stderr, "Nothing to print: the raster is empty (%d x %d dots).\n", width,
                     height);
        return {};
    }
    RowPlacement placement;
    if (!placeRows(width, headWidth, placement))
        return {};
    const DotReducer reducer(threshold);
    const int64_t rowValues = 3 * static_cast<int64_t>(width);
    const int32_t *first = rgb + 3 * static_cast<int64_t>(placement.firstColumn);
    return buildStream(settings, height, placement, [&](int32_t row, uint8_t *dots) {
        reducer.reduce(first + row * rowValues, placement.columns, dots);
    });
}

ByteBuffer encodeDots(std::span<const int32_t> dots, int32_t height, int32_t width,
                      StreamSettings settings, int32_t headWidth)
{
    if (height < 0 || width < 0) {
        std::fprintf(stderr, "Nothing to print: a raster cannot be %d x %d dots.\n", width, height);
        return {};
    }
    if (static_cast<uint64_t>(dots.size()) <
        static_cast<uint64_t>(height) * static_cast<uint64_t>(width)) {
        std::fprintf(stderr, "Nothing to print: %zu dot values are fewer than %d x %d.\n",
                     dots.size(), width, height);
        return {};
    }
    RowPlacement placement;
    if (!placeRows(width, headWidth, placement))
        return {};
    return buildStream(settings, height, placement, [&](int32_t row, uint8_t *rowDots) {
        const int32_t *values =
            dots.data() + static_cast<int64_t>(row) * width + placement.firstColumn;
        for (int32_t i = 0; i < placement.columns; ++i)
            rowDots[i] = static_cast<uint8_t>(values[i]);
    });
}

} // namespace zarvo
