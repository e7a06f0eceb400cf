// SPDX-License-Identifier: Apache-2.0
#include "StreamDecoder.h"

#include <array>
#include <cstdio>
#include <vector>

namespace zarvo {
namespace {

// Walks the stream once from front to back. decodeStream lets checkHeader compare the fixed-length
// header, then takes the next byte as the start of a row or of the trailer and leaves a row's run
// codes to readRow, which moves the shared position `at` on. A fault found at any step is recorded
// by fail, and its false is passed straight up. Rows go to the sink as they are completed, so some
// may have been delivered before a later fault.
constexpr std::size_t headerSize = 55;
// Outside 0 to 255, so it cannot be mistaken for a real byte; this is why the table holds ints.
constexpr int anyByte = -1;

// The header as the printer expects it; the speed value and the density
// byte may be anything.
constexpr std::array<int, headerSize> expectedHeader{
    0x40, 0x53, 0x4D, 0x53, anyByte, anyByte, 0x0D, 0x0A, 0x40, 0x53, 0x7E, 0x7E, anyByte, 0x40,
    0x53, 0x47, 0x53, 0x02, 0x0D,    0x0A,    0x40, 0x53, 0x54, 0x50, 0x5A, 0x0A, 0x14,    0x14,
    0x14, 0x14, 0x14, 0x14, 0x5A,    0x64,    0x50, 0x50, 0x50, 0x50, 0x50, 0x50, 0x0D,    0x0A,
    0x40, 0x53, 0x50, 0x50, 0x00,    0x40,    0x3C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

const char *headerPart(std::size_t offset)
{
    // `end` is the offset just past a part, and the entries must stay in ascending order because
    // the first with a larger end wins. Offset 19 passes the ends 4 to 18 and stops at 20, the end
    // of the @SGS command.
    struct Part {
        std::size_t end;
        const char *name;
    };
    static constexpr Part parts[] = {
        {4, "the speed command @SMS"},
        {8, "the end of the speed command"},
        {12, "the density command @S~~"},
        {17, "the command @SGS"},
        {18, "the parameter of @SGS"},
        {20, "the end of the @SGS command"},
        {24, "the command @STP"},
        {40, "the parameters of @STP"},
        {42, "the end of the @STP command"},
        {46, "the command @SPP"},
        {47, "the parameter of @SPP"},
        {49, "the raster start @<"},
        {55, "the six zero bytes after @<"},
    };
    for (const Part &part : parts)
        if (offset < part.end)
            return part.name;
    return "the header";
}

bool fail(DecodeError &error, std::size_t offset, std::string message)
{
    // The constant false lets a caller record the fault and leave in one return statement.
    error.offset = offset;
    error.message = std::move(message);
    return false;
}

std::string byteText(uint8_t byte)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

bool checkHeader(std::span<const uint8_t> stream, DecodedStream &decoded, DecodeError &error)
{
    for (std::size_t i = 0; i < headerSize; ++i) {
        // Tested byte by byte, so a wrong byte is reported before a later truncation, and an empty
        // stream fails at offset 0.
        if (i >= stream.size())
            return fail(error, i, "the stream ends inside " + std::string(headerPart(i)));
        if (expectedHeader[i] != anyByte && stream[i] != expectedHeader[i])
            return fail(error, i,
                        "expected " + byteText(static_cast<uint8_t>(expectedHeader[i])) + " (" +
                            headerPart(i) + "), found " + byteText(stream[i]));
    }
    // High byte first: 0x03 0x84 is 3 * 256 + 132 = 900.
    decoded.speedValue = static_cast<uint16_t>(stream[4] << 8 | stream[5]);
    decoded.densityByte = stream[12];
    return true;
}

// One row record from "#<" to "#>"; `at` moves past it.
bool readRow(std::span<const uint8_t> stream, std::size_t &at, int64_t row,
             std::vector<uint8_t> *dots, int64_t &width, DecodeError &error)
{
    const std::string where = " in row " + std::to_string(row);
    // The caller has already seen the # at `at`, so only the < is left to check.
    if (at + 1 >= stream.size() || stream[at + 1] != 0x3C)
        return fail(error, at + 1, "expected 0x3C after # (row start)" + where);
    at += 2;
    width = 0;
    for (;;) {
        if (at >= stream.size())
            return fail(error, at, "the stream ends" + where);
        const uint8_t code = stream[at];
        int64_t length = 0;
        uint8_t colour = 0;
        if (code == 0x00 || code == 0x01) {
            length = 1;
            colour = code;
            at += 1;
        } else if (code == 0x80 || code == 0x81) {
            if (at + 1 >= stream.size())
                return fail(error, at + 1, "the stream ends inside a run code" + where);
            // The count byte holds the length less one: 0x81 0x00 is one black dot and 0x81 0xFF
            // is 256. A run is therefore never empty.
            length = stream[at + 1] + 1;
            colour = code - 0x80;
            at += 2;
        } else if (code == 0x23) {
            // A # is a row end only where a code is due. As a count byte it was consumed with its
            // run: 0x80 0x23 is 36 white dots.
            if (at + 1 >= stream.size() || stream[at + 1] != 0x3E)
                return fail(error, at + 1, "expected 0x3E after # (row end)" + where);
            at += 2;
            return true;
        } else {
            return fail(error, at, byteText(code) + " is not a run code" + where);
        }
        // Checked before the dots are stored, which bounds the memory a damaged row can take. `at`
        // is already past the code, so the offset reported is that of the byte after it.
        if (width + length > maxDecodedRowWidth)
            return fail(error, at,
                        "the row is wider than " + std::to_string(maxDecodedRowWidth) + " dots" +
                            where);
        width += length;
        if (dots != nullptr)
            dots->insert(dots->end(), static_cast<std::size_t>(length), colour);
    }
}

} // namespace

bool decodeStream(std::span<const uint8_t> stream, DecodedStream &decoded, DecodeError &error,
                  const RowSink &sink)
{
    // Clears the results of an earlier call. After a failure `decoded` keeps what was read up to
    // the fault.
    decoded = {};
    if (!checkHeader(stream, decoded, error))
        return false;
    std::vector<uint8_t> dots;
    std::size_t at = headerSize;
    for (;;) {
        if (at >= stream.size())
            return fail(error, at, "the stream ends before the trailer @> CR LF");
        if (stream[at] == 0x40) {
            static constexpr uint8_t trailer[] = {0x40, 0x3E, 0x0D, 0x0A};
            for (std::size_t i = 1; i < sizeof trailer; ++i)
                if (at + i >= stream.size() || stream[at + i] != trailer[i])
                    return fail(error, at + i, "expected the trailer @> CR LF");
            at += sizeof trailer;
            if (at != stream.size())
                return fail(error, at,
                            std::to_string(stream.size() - at) + " bytes follow the trailer");
            return true;
        }
        if (stream[at] != 0x23)
            return fail(error, at,
                        "expected a row (#<) or the trailer (@>), found " + byteText(stream[at]));
        // readRow moves `at` past the row, so the start is kept for reporting a wrong width at the
        // row's own #.
        const std::size_t rowStart = at;
        int64_t width = 0;
        dots.clear();
        // Without a sink the dots are not collected; the row is still checked and measured.
        if (!readRow(stream, at, decoded.rowCount, sink ? &dots : nullptr, width, error))
            return false;
        // Row 0 sets the width that all later rows must match. With no rows at all, count and
        // width both stay 0.
        if (decoded.rowCount == 0)
            decoded.rowWidth = width;
        else if (width != decoded.rowWidth)
            return fail(error, rowStart,
                        "row " + std::to_string(decoded.rowCount) + " is " + std::to_string(width) +
                            " dots wide, row 0 is " + std::to_string(decoded.rowWidth));
        ++decoded.rowCount;
        // The vector is reused for the next row, so a sink that keeps dots must copy them.
        if (sink)
            sink(dots);
    }
}

} // namespace zarvo
