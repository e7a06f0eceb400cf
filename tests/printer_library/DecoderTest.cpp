// SPDX-License-Identifier: Apache-2.0
// The stream decoder names the offset of the first thing that is wrong.
#include <gtest/gtest.h>

#include <vector>

#include "StreamDecoder.h"
#include "encoder/StreamFormat.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The rows are complete records with their start and end marks, and are appended unchecked so that
// tests can pass broken ones. The header is 55 bytes long, which puts the first row at offset 55.
Bytes streamOf(std::initializer_list<Bytes> rows)
{
    const auto header = zarvo::stream::header(0x0271, 0x45);
    Bytes stream(header.begin(), header.end());
    for (const Bytes &row : rows)
        stream.insert(stream.end(), row.begin(), row.end());
    stream.insert(stream.end(), {0x40, 0x3E, 0x0D, 0x0A});
    return stream;
}

} // namespace

TEST(Decoder, ReadsHeaderValuesAndRows)
{
    // Row 0 is 81 01 for two black dots, 00 for one white and 80 FF for 256 white, 259 in all. Row
    // 1 reaches the same width with 256 white dots and three single black ones.
    const Bytes stream = streamOf({{0x23, 0x3C, 0x81, 0x01, 0x00, 0x80, 0xFF, 0x23, 0x3E},
                                   {0x23, 0x3C, 0x80, 0xFF, 0x01, 0x01, 0x01, 0x23, 0x3E}});
    std::vector<std::vector<uint8_t>> rows;
    zarvo::DecodedStream decoded;
    zarvo::DecodeError error;
    ASSERT_TRUE(zarvo::decodeStream(stream, decoded, error, [&](std::span<const uint8_t> dots) {
        rows.emplace_back(dots.begin(), dots.end());
    })) << error.message;
    EXPECT_EQ(decoded.speedValue, 0x0271);
    EXPECT_EQ(decoded.densityByte, 0x45);
    EXPECT_EQ(decoded.rowCount, 2);
    EXPECT_EQ(decoded.rowWidth, 259);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], 1);
    EXPECT_EQ(rows[0][1], 1);
    EXPECT_EQ(rows[0][2], 0);
    // Dots 255 and 256 lie on either side of the change from the long white run to the first black
    // dot, so a run length wrong by one would show.
    EXPECT_EQ(rows[1][255], 0);
    EXPECT_EQ(rows[1][256], 1);
}

TEST(Decoder, MalformedStreamsNameTheOffset)
{
    // Four white dots in six bytes. With this one row the record fills offsets 55 to 60, the
    // trailer 61 to 64, and the whole stream is 65 bytes long.
    const Bytes row = {0x23, 0x3C, 0x80, 0x03, 0x23, 0x3E};
    struct Case {
        const char *what;
        Bytes stream;
        std::size_t offset;
        const char *message;
    };
    Bytes wrongCommand = streamOf({row});
    wrongCommand[15] = 0x48;
    Bytes wrongZero = streamOf({row});
    // The six zero bytes lie at offsets 49 to 54, so this changes the fourth.
    wrongZero[52] = 1;
    Bytes noTrailer = streamOf({row});
    noTrailer.resize(noTrailer.size() - 4);
    Bytes extra = streamOf({row});
    extra.push_back(0);
    Bytes cutTrailer = streamOf({row});
    cutTrailer.pop_back();
    Bytes cutHeader = streamOf({});
    // The command @STP would begin at offset 20, so the stream stops just where its first byte is
    // due.
    cutHeader.resize(20);
    // Where bytes are missing, the offset is the length of the stream. In the run code cut by the
    // trailer, 80 takes the trailer's 40 as its length byte, so the complaint falls on 3E at
    // offset 59. Rows of unequal width are reported at the start of the later row, here 61.
    const Case cases[] = {
        {"a cut header", cutHeader, 20, "the stream ends inside the command @STP"},
        {"another command", wrongCommand, 15, "expected 0x47 (the command @SGS), found 0x48"},
        {"a byte after @< that is not zero", wrongZero, 52,
         "expected 0x00 (the six zero bytes after @<), found 0x01"},
        {"no trailer", noTrailer, 61, "the stream ends before the trailer @> CR LF"},
        {"a cut trailer", cutTrailer, 64, "expected the trailer @> CR LF"},
        {"bytes after the trailer", extra, 65, "1 bytes follow the trailer"},
        {"a bad run code", streamOf({{0x23, 0x3C, 0x82, 0x01, 0x23, 0x3E}}), 57,
         "0x82 is not a run code in row 0"},
        {"a run code cut by the trailer", streamOf({{0x23, 0x3C, 0x80}}), 59,
         "0x3E is not a run code in row 0"},
        {"a row without end", streamOf({{0x23, 0x3C, 0x80, 0x03, 0x23, 0x3C}}), 60,
         "expected 0x3E after # (row end) in row 0"},
        {"rows of other widths", streamOf({row, {0x23, 0x3C, 0x80, 0x04, 0x23, 0x3E}}), 61,
         "row 1 is 5 dots wide, row 0 is 4"},
        {"something between rows", streamOf({row, {0x41}}), 61,
         "expected a row (#<) or the trailer (@>), found 0x41"},
    };
    for (const Case &c : cases) {
        zarvo::DecodedStream decoded;
        zarvo::DecodeError error;
        // Called without a row callback: the checks do not depend on anyone taking the dots.
        EXPECT_FALSE(zarvo::decodeStream(c.stream, decoded, error)) << c.what;
        EXPECT_EQ(error.offset, c.offset) << c.what << ": " << error.message;
        EXPECT_EQ(error.message, c.message) << c.what;
    }
}

TEST(Decoder, RefusesRowsWiderThanAnyHead)
{
    Bytes row = {0x23, 0x3C};
    // Each code stands for 256 white dots, 76800 in all. The limit of 65535 is passed at the 256th
    // code, which brings the row to 65536.
    for (int i = 0; i < 300; ++i)
        row.insert(row.end(), {0x80, 0xFF});
    row.insert(row.end(), {0x23, 0x3E});
    zarvo::DecodedStream decoded;
    zarvo::DecodeError error;
    EXPECT_FALSE(zarvo::decodeStream(streamOf({row}), decoded, error));
    EXPECT_NE(error.message.find("wider than 65535 dots"), std::string::npos);
}
