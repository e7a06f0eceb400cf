// SPDX-License-Identifier: Apache-2.0
// The command stream byte for byte: header, row records, run codes, trailer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "LibraryFixture.h"
#include "RasterHelpers.h"
#include "zarvo/PrinterCMD.h"
#include "zarvo_mac.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The 55 bytes sent for a head of 832 dots, speed level 1 and density 12. Bytes 4 and 5 hold the
// speed value, high byte first, and byte 12 the density; the tests below read and replace them by
// these offsets.
const Bytes fixedHeader = {
    0x40, 0x53, 0x4D, 0x53, 0x03, 0x84, 0x0D, 0x0A, 0x40, 0x53, 0x7E, 0x7E, 0x60, 0x40,
    0x53, 0x47, 0x53, 0x02, 0x0D, 0x0A, 0x40, 0x53, 0x54, 0x50, 0x5A, 0x0A, 0x14, 0x14,
    0x14, 0x14, 0x14, 0x14, 0x5A, 0x64, 0x50, 0x50, 0x50, 0x50, 0x50, 0x50, 0x0D, 0x0A,
    0x40, 0x53, 0x50, 0x50, 0x00, 0x40, 0x3C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};
const Bytes trailer = {0x40, 0x3E, 0x0D, 0x0A};

// Puts finished row records between header and trailer. Without rows the result is 55 + 4 = 59
// bytes.
Bytes fixedStream(const std::vector<Bytes> &rows)
{
    Bytes stream = fixedHeader;
    for (const Bytes &row : rows)
        stream.insert(stream.end(), row.begin(), row.end());
    stream.insert(stream.end(), trailer.begin(), trailer.end());
    return stream;
}

// Builds one row for sendToCMD, with 1 for black and 0 for white. The columns must be below the
// width, as they are not checked here.
std::vector<int32_t> dotRow(int32_t width, std::initializer_list<int32_t> blackColumns)
{
    std::vector<int32_t> dots(static_cast<std::size_t>(width), 0);
    for (const int32_t column : blackColumns)
        dots[static_cast<std::size_t>(column)] = 1;
    return dots;
}

// Tests reach the encoder in two ways: straight through the encoder object, which returns the
// stream, or through printed, which sends a raster by the exported function and returns what the
// selected printer received.
class EncoderTest : public LibraryFixture {
  protected:
    // The stream one print of `raster` writes to a printer with this head.
    Bytes printed(const Raster &raster, int32_t headWidth, int32_t speedLevel = 1,
                  int32_t density = 12, int32_t contrast = 128)
    {
        // The printer has to be selected before the send, as this sets the head width that decides
        // the margins and the speed value.
        auto printer = selectPrinter({}, headWidth);
        capture([&] {
            sendByteListWithSettings(raster.rgb.data(), raster.height, raster.width, speedLevel,
                                     density, contrast);
        });
        return printer->received;
    }

    // Written with the class keyword for the case that another PrinterCMD hides the class name.
    class PrinterCMD encoder;
};

} // namespace

TEST_F(EncoderTest, RowRecordsOfTheExamples)
{
    struct Case {
        const char *what;
        std::vector<int32_t> dots;
        Bytes row;
    };
    // A run of two or more dots is a colour byte, 80 or 81, and its length less one, with at most
    // 256 dots per code. One dot on 832 leaves (832 - 1) / 2 = 415 on the left: 256 + 159 gives 80
    // FF 80 9E. The last case has margins of one dot each; the left one stays a separate 00 before
    // the white dot of the row instead of joining it as 80 01.
    const Case cases[] = {
        {"832 white dots: three full chunks and 64",
         dotRow(832, {}),
         {0x23, 0x3C, 0x80, 0xFF, 0x80, 0xFF, 0x80, 0xFF, 0x80, 0x3F, 0x23, 0x3E}},
        {"one black dot between margins of 415 and 416",
         dotRow(1, {0}),
         {0x23, 0x3C, 0x80, 0xFF, 0x80, 0x9E, 0x01, 0x80, 0xFF, 0x80, 0x9F, 0x23, 0x3E}},
        {"two black dots, then 830 white",
         dotRow(832, {0, 1}),
         {0x23, 0x3C, 0x81, 0x01, 0x80, 0xFF, 0x80, 0xFF, 0x80, 0xFF, 0x80, 0x3D, 0x23, 0x3E}},
        {"margins stay runs of their own beside white dots",
         dotRow(830, {1}),
         {0x23, 0x3C, 0x00, 0x00, 0x01, 0x80, 0xFF, 0x80, 0xFF, 0x80, 0xFF, 0x80, 0x3B, 0x00, 0x23,
          0x3E}},
    };
    for (const Case &c : cases) {
        const auto width = static_cast<int32_t>(c.dots.size());
        EXPECT_EQ(encoder.sendToCMD(c.dots, 1, width), fixedStream({c.row})) << c.what;
    }
}

TEST_F(EncoderTest, RunCodes)
{
    struct Case {
        int32_t length;
        uint8_t colour;
        Bytes code;
    };
    // A single dot takes the one-byte form, even as the rest of a longer run: 257 is 256 + 1, so
    // 81 FF 01, while 258 leaves two dots and ends in 80 01. Lengths of zero or less add nothing.
    const Case cases[] = {
        {0, 1, {}},
        {-3, 1, {}},
        {1, 1, {0x01}},
        {1, 0, {0x00}},
        {2, 1, {0x81, 0x01}},
        {255, 0, {0x80, 0xFE}},
        {256, 1, {0x81, 0xFF}},
        {257, 1, {0x81, 0xFF, 0x01}},
        {258, 0, {0x80, 0xFF, 0x80, 0x01}},
        {512, 1, {0x81, 0xFF, 0x81, 0xFF}},
    };
    for (const Case &c : cases) {
        // The byte already in the vector shows that Fib appends and does not clear what is there.
        Bytes out = {0xAA};
        encoder.Fib(c.length, c.colour, out);
        Bytes expected = {0xAA};
        expected.insert(expected.end(), c.code.begin(), c.code.end());
        EXPECT_EQ(out, expected) << c.length << " dots of colour " << int(c.colour);
    }
}

TEST_F(EncoderTest, HeightZeroGivesHeaderAndTrailerOnly)
{
    // No dots are expected for height 0, whatever the width, so the empty list is accepted.
    const Bytes stream = encoder.sendToCMD({}, 0, 10);
    EXPECT_EQ(stream.size(), 59u);
    EXPECT_EQ(stream, fixedStream({}));
}

TEST_F(EncoderTest, DotListsOutsideTheRasterGiveNoStream)
{
    capture([&] {
        // Three dots cannot fill 2 x 2. The next two calls show that a negative height or width is
        // refused even with an empty list.
        EXPECT_TRUE(encoder.sendToCMD({1, 0, 1}, 2, 2).empty());
        EXPECT_TRUE(encoder.sendToCMD({}, -1, 2).empty());
        EXPECT_TRUE(encoder.sendToCMD({}, 1, -2).empty());
    });
}

TEST_F(EncoderTest, SpeedValueFollowsHeadWidthAndLevel)
{
    struct Case {
        int32_t headWidth;
        int32_t level;
        uint16_t speed;
    };
    // Levels outside 1 to 6 give the same value as level 1. On the 832 head levels 1 and 4 share
    // 0x0384, and the 384 head gives 0x0271 for both levels tried here.
    const Case cases[] = {
        {832, 1, 0x0384}, {832, 4, 0x0384}, {832, 5, 0x04B0}, {832, 6, 0x05DC},
        {832, 0, 0x0384}, {832, 7, 0x0384}, {640, 1, 0x0271}, {640, 2, 0x02D5},
        {640, 3, 0x0339}, {640, 4, 0x03E8}, {640, 5, 0x04B0}, {640, 6, 0x05DC},
        {640, 0, 0x0271}, {640, 7, 0x0271}, {384, 1, 0x0271}, {384, 6, 0x0271},
    };
    const Raster raster = Raster::filled(1, 8, 255);
    for (const Case &c : cases) {
        const Bytes stream = printed(raster, c.headWidth, c.level);
        // Stops the test before bytes 4 and 5 are read from a stream that is too short.
        ASSERT_GT(stream.size(), 6u);
        // The high byte comes first: 03 84 is 0x0384, or 900.
        EXPECT_EQ(stream[4] << 8 | stream[5], c.speed)
            << "head " << c.headWidth << ", level " << c.level;
    }
}

TEST_F(EncoderTest, DensityByteIsBinaryCodedDecimal)
{
    // The density times five is written as two decimal digits, one per half byte: 12 gives 60 and
    // so 0x60, 19 gives 95 and so 0x95. Densities below 1 act like 1 and those above 20 like 20.
    struct Case {
        int32_t density;
        uint8_t byte;
    };
    // 1 and 20 (5 and 100) have no two-digit form: they take the nearest
    // two-digit values, 05 and 99.
    const Case cases[] = {{12, 0x60}, {2, 0x10}, {19, 0x95}, {10, 0x50}, {1, 0x05},
                          {20, 0x99}, {0, 0x05}, {21, 0x99}, {-7, 0x05}};
    const Raster raster = Raster::filled(1, 8, 255);
    for (const Case &c : cases) {
        Bytes stream = printed(raster, 832, 1, c.density);
        ASSERT_GT(stream.size(), fixedHeader.size());
        EXPECT_EQ(stream[12], c.byte) << "density " << c.density;
        // Everything else in the header stays as it is.
        stream[12] = 0x60;
        EXPECT_TRUE(std::equal(fixedHeader.begin(), fixedHeader.end(), stream.begin()))
            << "density " << c.density;
    }
}

TEST_F(EncoderTest, GreyValueIsTruncatedDoubleFormula)
{
    EXPECT_EQ(zarvo::greyValue(255, 255, 255), 255);
    EXPECT_EQ(zarvo::greyValue(0, 0, 0), 0);
    // The result is cut off and not rounded. For 128 the weighted sum in doubles comes out just
    // below 128, which leaves 127; the other greys here keep their value.
    EXPECT_EQ(zarvo::greyValue(128, 128, 128), 127);
    EXPECT_EQ(zarvo::greyValue(127, 127, 127), 127);
    EXPECT_EQ(zarvo::greyValue(200, 200, 200), 200);

    struct Case {
        int32_t grey;
        int32_t contrast;
        bool prints;
    };
    // A dot prints when its grey value is below the contrast, so equal values stay white and
    // contrast 0 prints nothing. Grey 128 counts as 127: it prints at contrast 128 but not at 127.
    const Case cases[] = {
        {255, 255, false}, {255, 256, true}, {0, 1, true},      {0, 0, false},    {128, 128, true},
        {128, 127, false}, {127, 128, true}, {200, 200, false}, {200, 201, true},
    };
    for (const Case &c : cases) {
        // As wide as the head, so there are no margins and the row is one colour from end to end.
        const Raster raster = Raster::filled(1, 832, c.grey);
        const Bytes stream = printed(raster, 832, 1, 12, c.contrast);
        const Bytes whiteRow = {0x23, 0x3C, 0x80, 0xFF, 0x80, 0xFF,
                                0x80, 0xFF, 0x80, 0x3F, 0x23, 0x3E};
        const Bytes blackRow = {0x23, 0x3C, 0x81, 0xFF, 0x81, 0xFF,
                                0x81, 0xFF, 0x81, 0x3F, 0x23, 0x3E};
        EXPECT_EQ(stream, fixedStream({c.prints ? blackRow : whiteRow}))
            << "grey " << c.grey << ", contrast " << c.contrast;
    }
}

TEST_F(EncoderTest, WiderRasterIsCroppedToItsMiddle)
{
    // 9 dots on a 6-dot head: columns 1 to 6 are printed.
    Raster raster = Raster::filled(1, 9, 255);
    // The crop starts at (9 - 6) / 2 = 1. Columns 1 and 6 become the first and last dot with four
    // white ones between them, 01 80 03 01. Columns 0 and 8 are black too, so a crop shifted by
    // one would change the row.
    for (const int column : {0, 1, 6, 8})
        raster.set(0, column, 0, 0, 0);
    const Bytes stream = printed(raster, 6);
    // Skips the header, since only the row and the trailer matter here.
    const Bytes rows(stream.begin() + static_cast<long>(fixedHeader.size()), stream.end());
    EXPECT_EQ(rows,
              (Bytes{0x23, 0x3C, 0x01, 0x80, 0x03, 0x01, 0x23, 0x3E, 0x40, 0x3E, 0x0D, 0x0A}));
}

TEST_F(EncoderTest, HeightZeroWritesHeaderAndTrailerThroughEveryWritingExport)
{
    const Raster raster = Raster::filled(2, 2, 0);
    // The raster pointer is valid in the calls that take one. Height 0 counts as an empty print
    // only then; a null pointer with height 0 is refused, as the next test shows.
    const std::pair<const char *, std::function<void()>> exports[] = {
        {"sendByteListWithSettings",
         [&] { sendByteListWithSettings(raster.rgb.data(), 0, 2, 1, 12, 128); }},
        {"zarvo_print_rgb",
         [&] { EXPECT_EQ(zarvo_print_rgb(raster.rgb.data(), 0, 2, 1, 12, 128), ZARVO_OK); }},
        {"sendByteList", [&] { sendByteList(raster.rgb.data(), 0, 2); }},
        {"sendToCMDWithSettings", [&] { encoder.sendToCMDWithSettings({}, 0, 2, 1, 12); }},
    };
    for (const auto &[name, print] : exports) {
        // A new printer for each export, so that received holds the bytes of that one call.
        auto printer = selectPrinter();
        capture(print);
        EXPECT_EQ(printer->received, fixedStream({})) << name;
        EXPECT_EQ(printer->received.size(), 59u) << name;
    }
}

TEST_F(EncoderTest, NothingToPrintWritesNothingAndSaysWhy)
{
    struct Case {
        const char *what;
        const int32_t *rgb;
        int32_t height;
        int32_t width;
        int32_t headWidth;
        int32_t status;
        const char *message;
    };
    const Raster raster = Raster::filled(2, 2, 0);
    const int32_t *pixels = raster.rgb.data();
    // The messages give the width first and then the height, so height -2 reads as 2 x -2. The
    // pointer is judged before the height: null is refused even when no rows would be read.
    const Case cases[] = {
        {"no raster", nullptr, 2, 2, 832, ZARVO_BAD_RASTER, "there is no raster"},
        {"no raster of height 0", nullptr, 0, 2, 832, ZARVO_BAD_RASTER, "there is no raster"},
        {"a negative height", pixels, -2, 2, 832, ZARVO_BAD_RASTER, "cannot be 2 x -2 dots"},
        {"a negative width", pixels, 2, -1, 832, ZARVO_BAD_RASTER, "cannot be -1 x 2 dots"},
        {"a head without dots", pixels, 2, 2, 0, ZARVO_BAD_HEAD_WIDTH,
         "head width is 0 dots, outside 1 to 4096"},
        {"a head wider than any", pixels, 2, 2, 4097, ZARVO_BAD_HEAD_WIDTH,
         "head width is 4097 dots, outside 1 to 4096"},
    };
    for (const Case &c : cases) {
        auto printer = selectPrinter();
        // Set after selectPrinter so that this value is in force during the prints, including
        // widths of 0 and 4097 just outside the range.
        maxWidth = c.headWidth;
        int32_t status = ZARVO_OK;
        // The first two functions return nothing, so the log is their only sign of failure;
        // zarvo_print_rgb also returns a status. The text of all three calls is searched together.
        const Captured captured = capture([&] {
            sendByteListWithSettings(c.rgb, c.height, c.width, 1, 12, 128);
            sendByteList(c.rgb, c.height, c.width);
            status = zarvo_print_rgb(c.rgb, c.height, c.width, 1, 12, 128);
        });
        // No transfer may have been made at all, not even one with the header.
        EXPECT_TRUE(printer->transfers.empty()) << c.what;
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_NE(captured.err.find(c.message), std::string::npos)
            << c.what << ": " << captured.err;
    }
}

TEST_F(EncoderTest, SendByteListUsesTheFixedHeaderAndThreshold128)
{
    // On a 640 head, speed level 1 would give 0x0271 through the call with settings. The fixed
    // header with 0x0384 expected below shows that sendByteList does not follow the head.
    auto printer = selectPrinter({}, 640);
    Raster raster = Raster::filled(1, 2, 128); // grey 127: prints at 128
    raster.set(0, 1, 129, 129, 129);
    // Narrows the head to the raster so that the row has no margins. Grey 129 is not below 128,
    // hence the white second dot.
    maxWidth = 2;
    capture([&] { sendByteList(raster.rgb.data(), 1, 2); });
    EXPECT_EQ(printer->received, fixedStream({{0x23, 0x3C, 0x01, 0x00, 0x23, 0x3E}}));
}
