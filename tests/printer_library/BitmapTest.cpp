// SPDX-License-Identifier: Apache-2.0
// Reading and writing 24-bit BMP files, and printing one.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "LibraryFixture.h"
#include "RasterHelpers.h"
#include "StreamDecoder.h"
#include "TempDir.h"
#include "zarvo/Bitmap.h"
#include "zarvo/PrinterCMD.h"

namespace {

// Reads the whole file into memory. A file that cannot be opened gives an empty vector instead of
// an error, because the stream iterator is at its end at once; the tests of refused saves lean on
// this.
std::vector<uint8_t> fileBytes(const std::filesystem::path &path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and a later
// open sees every byte.
void writeBytes(const std::filesystem::path &path, const std::vector<uint8_t> &bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Reads four bytes in little-endian order, as BMP headers store them: 66 00 00 00 in hex is 102.
// The caller must make sure that at + 3 lies inside the vector.
uint32_t u32At(const std::vector<uint8_t> &bytes, std::size_t at)
{
    // The top byte is cast before the shift because a uint8_t is promoted to int, where a value of
    // 0x80 or more moved up 24 bits would reach the sign bit.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// The inverse of u32At, lowest byte first. Negative numbers are passed as their two's complement,
// so -3 is stored as FD FF FF FF.
void putU32(std::vector<uint8_t> &bytes, std::size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

// Red depends on the row, green on the column and blue on both, so swapped rows, columns or
// channels show up in a comparison. The values stay within 0 to 255 up to 26 rows and 13 columns;
// larger pictures would not be valid ones.
PixelMatrix pictureOf(int rows, int columns)
{
    PixelMatrix pixels(static_cast<std::size_t>(rows));
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            pixels[static_cast<std::size_t>(y)].emplace_back(10 * y, 20 * x,
                                                             (y * 31 + x * 7) % 256);
    return pixels;
}

class BitmapTest : public LibraryFixture {
  protected:
    // Returns the path even when save refuses the picture, so a caller can check that nothing was
    // written. The default name is the same each time: a second call in one test replaces the
    // first file.
    std::filesystem::path saved(const PixelMatrix &pixels, const char *name = "picture.bmp")
    {
        Bitmap bitmap;
        bitmap.fromPixelMatrix(pixels);
        const std::filesystem::path path = temp.path() / name;
        bitmap.save(path.string());
        return path;
    }

    // GoogleTest builds a new fixture object for each test, so the directory is not shared between
    // tests.
    TempDir temp;
};

} // namespace

TEST_F(BitmapTest, SavedRowsArePaddedToFourBytes)
{
    const std::vector<uint8_t> file = fileBytes(saved(pictureOf(3, 5)));
    // 54 header bytes plus 3 rows of 16: five pixels take 15 bytes and one more fills the row up
    // to a multiple of four. The size is asserted first because the fixed offsets below index into
    // the vector.
    ASSERT_EQ(file.size(), 102u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(u32At(file, 2), 102u);
    // The pixel data starts right after the 14-byte file header and the 40-byte info header, whose
    // own size is checked next.
    EXPECT_EQ(u32At(file, 10), 54u);
    EXPECT_EQ(u32At(file, 14), 40u);
    EXPECT_EQ(u32At(file, 18), 5u);
    EXPECT_EQ(u32At(file, 22), 3u);
    EXPECT_EQ(file[28], 24);
    EXPECT_EQ(u32At(file, 38), 2835u);
    // The bottom row comes first, blue, green, red, then one zero byte.
    EXPECT_EQ(file[54], (2 * 31) % 256);
    // The first stored pixel is row 2, column 0 of pictureOf: blue 62, green 0, red 20.
    EXPECT_EQ(file[55], 0);
    EXPECT_EQ(file[56], 20);
    // Offset 69 follows the 15 colour bytes of the bottom row, so it is the padding byte.
    EXPECT_EQ(file[54 + 15], 0);
}

TEST_F(BitmapTest, SavedPicturesReadBack)
{
    // The widths cover different paddings: 5 and 1 columns need one byte, 4 columns need none and
    // 7 columns need three. The first pair is spelled out because the element type is deduced from
    // it.
    for (const auto &[rows, columns] : {std::pair{3, 5}, {1, 1}, {4, 4}, {2, 7}}) {
        const PixelMatrix pixels = pictureOf(rows, columns);
        Bitmap bitmap;
        bitmap.open(saved(pixels).string());
        EXPECT_EQ(bitmap.pixels, pixels) << rows << " x " << columns;
        EXPECT_TRUE(bitmap.isImage());
    }
}

TEST_F(BitmapTest, NegativeHeightStoresTheTopRowFirst)
{
    const PixelMatrix pixels = pictureOf(3, 5);
    std::vector<uint8_t> file = fileBytes(saved(pixels));
    // In a BMP header a negative height means that the rows run from top to bottom. Only the sign
    // changes; there are still three rows.
    putU32(file, 22, static_cast<uint32_t>(-3));
    // The header is kept and the 16-byte rows are appended in reverse, padding included: first
    // offset 86, then 70, then 54. Header and row order now agree, so the picture read must equal
    // the original.
    std::vector<uint8_t> topFirst(file.begin(), file.begin() + 54);
    for (int row = 2; row >= 0; --row)
        topFirst.insert(topFirst.end(), file.begin() + 54 + 16 * row,
                        file.begin() + 54 + 16 * (row + 1));
    writeBytes(temp.path() / "top-first.bmp", topFirst);

    Bitmap bitmap;
    bitmap.open((temp.path() / "top-first.bmp").string());
    EXPECT_EQ(bitmap.pixels, pixels);
}

TEST_F(BitmapTest, InvalidPicturesAreNotSaved)
{
    PixelMatrix ragged = pictureOf(2, 3);
    // The second row now has two pixels and the first has three.
    ragged[1].pop_back();
    PixelMatrix outOfRange = pictureOf(2, 3);
    // One above the largest value that a colour byte can hold.
    outOfRange[0][0].blue = 256;
    // The last two cases differ: one matrix has no rows at all, the other has two rows without
    // pixels.
    for (const PixelMatrix &pixels : {ragged, outOfRange, PixelMatrix{}, PixelMatrix(2)}) {
        const Captured captured = capture([&] { saved(pixels, "bad.bmp"); });
        EXPECT_EQ(captured.err, "Bitmap cannot be saved. It is not a valid image.\n");
        // Holds for a missing file as well as for an empty one, since fileBytes reads both as no
        // bytes.
        EXPECT_TRUE(fileBytes(temp.path() / "bad.bmp").empty());
        Bitmap bitmap;
        bitmap.fromPixelMatrix(pixels);
        EXPECT_FALSE(bitmap.isImage());
        EXPECT_TRUE(bitmap.toPixelMatrix().empty());
    }
}

TEST_F(BitmapTest, UnreadableFilesLeaveNoPictureAndSayWhy)
{
    const std::vector<uint8_t> good = fileBytes(saved(pictureOf(3, 5)));
    // Each change takes its own copy of the good file, so the cases do not affect each other. The
    // message is the part that follows the path.
    struct Case {
        const char *what;
        std::vector<uint8_t> (*change)(std::vector<uint8_t>);
        const char *message;
    };
    // Each case spoils one thing in a valid 102-byte file. The cut header keeps 30 bytes and so
    // ends just before the compression field at offset 30.
    const Case cases[] = {
        {"other signature",
         [](std::vector<uint8_t> f) {
             f[1] = 'X';
             return f;
         },
         " is not in proper BMP format.\n"},
        {"cut header",
         [](std::vector<uint8_t> f) { return std::vector<uint8_t>(f.begin(), f.begin() + 30); },
         " is not in proper BMP format.\n"},
        {"32 bits per pixel",
         [](std::vector<uint8_t> f) {
             f[28] = 32;
             return f;
         },
         " uses 32bits per pixel (bit depth). Bitmap only supports 24bit.\n"},
        {"compressed",
         [](std::vector<uint8_t> f) {
             f[30] = 1;
             return f;
         },
         " is compressed. Bitmap only supports uncompressed images.\n"},
        {"negative width",
         [](std::vector<uint8_t> f) {
             putU32(f, 18, static_cast<uint32_t>(-5));
             return f;
         },
         " has a negative width. Bitmap cannot read it.\n"},
        {"height INT_MIN",
         [](std::vector<uint8_t> f) {
             // INT_MIN has no positive counterpart in an int, so it cannot be turned into a row
             // count by negation.
             putU32(f, 22, static_cast<uint32_t>(INT_MIN));
             return f;
         },
         " has a height Bitmap cannot hold.\n"},
        {"rows beyond the file",
         [](std::vector<uint8_t> f) {
             // Four rows of 16 bytes would end at offset 118, but the file has 102 bytes.
             putU32(f, 22, 4);
             return f;
         },
         " is shorter than the pixel data its header announces.\n"},
        {"a huge picture",
         [](std::vector<uint8_t> f) {
             // A padded row of 6442450944 bytes times 2147483647 rows is about 1.4e19, more than a
             // signed 64-bit number holds. The length check must still come out as too short.
             putU32(f, 18, INT_MAX);
             putU32(f, 22, INT_MAX);
             return f;
         },
         " is shorter than the pixel data its header announces.\n"},
        {"data offset beyond the file",
         [](std::vector<uint8_t> f) {
             putU32(f, 10, 5000);
             return f;
         },
         " is shorter than the pixel data its header announces.\n"},
        {"rows of no pixels",
         [](std::vector<uint8_t> f) {
             // Rows without pixels need no bytes, so a check of the file length alone would accept
             // two billion of them.
             putU32(f, 18, 0);
             putU32(f, 22, 0x7FFFFFFF);
             return f;
         },
         " has rows without pixels. Bitmap cannot read it.\n"},
    };
    for (const Case &c : cases) {
        const std::filesystem::path path = temp.path() / "changed.bmp";
        writeBytes(path, c.change(good));
        Bitmap bitmap;
        // Starts with a pixel in place, so that the empty result shows that open dropped the old
        // picture and did not just leave the object alone.
        bitmap.pixels = pictureOf(1, 1);
        const Captured captured = capture([&] { bitmap.open(path.string()); });
        EXPECT_EQ(captured.err, path.string() + c.message) << c.what;
        EXPECT_TRUE(bitmap.pixels.empty()) << c.what;
    }

    Bitmap bitmap;
    const std::string missing = (temp.path() / "missing.bmp").string();
    EXPECT_EQ(capture([&] { bitmap.open(missing); }).err,
              missing +
                  " could not be opened. Does it exist? Is it already open by another program?\n");
    // The parent directories do not exist, so the file cannot be created.
    const std::string directory = (temp.path() / "no" / "such" / "dir.bmp").string();
    EXPECT_EQ(
        capture([&] { bitmap.save(directory); }).err,
        directory +
            " could not be opened for editing. Is it already open by another program or is it "
            "read-only?\n");
}

TEST_F(BitmapTest, NoRowsReadAsAnEmptyPictureWhateverTheWidth)
{
    std::vector<uint8_t> file = fileBytes(saved(pictureOf(1, 1)));
    // With height 0 no pixel data is needed, so even the largest width is no error. The result is
    // empty as after a failure; the silent error output tells the two apart.
    putU32(file, 18, INT_MAX);
    putU32(file, 22, 0);
    writeBytes(temp.path() / "no-rows.bmp", file);
    Bitmap bitmap;
    EXPECT_EQ(capture([&] { bitmap.open((temp.path() / "no-rows.bmp").string()); }).err, "");
    EXPECT_TRUE(bitmap.pixels.empty());
}

TEST_F(BitmapTest, TestPrintEncodesTheRepositoryPicture)
{
    Bitmap bitmap;
    bitmap.open(ZARVO_TEST_BMP_SOURCE);
    // Must hold before pixels[0] is used below.
    ASSERT_TRUE(bitmap.isImage());
    PixelMatrix pixels = bitmap.pixels;
    // The dots from the encoder are compared with this changed picture, whose top left pixel has
    // red 0, and not with the file as read.
    pixels[0][0].red = 0;
    Raster raster = Raster::filled(static_cast<int32_t>(pixels.size()),
                                   static_cast<int32_t>(pixels[0].size()), 0);
    for (int32_t y = 0; y < raster.height; ++y)
        for (int32_t x = 0; x < raster.width; ++x) {
            const Pixel &p = pixels[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            raster.set(y, x, p.red, p.green, p.blue);
        }

    // The class keyword selects the class even where another PrinterCMD hides its name; the
    // library also exports a C symbol called that.
    class PrinterCMD encoder;
    const std::vector<uint8_t> stream = encoder.sentFileLocation(ZARVO_TEST_BMP_SOURCE);
    std::vector<uint8_t> dots;
    zarvo::DecodedStream decoded;
    zarvo::DecodeError error;
    ASSERT_TRUE(zarvo::decodeStream(stream, decoded, error, [&](std::span<const uint8_t> row) {
        // The picture is centred on a head of 832 dots and only its own columns are kept: a width
        // of 120 would start at dot 356. The picture must not be wider than the head.
        const std::size_t left = (832 - static_cast<std::size_t>(raster.width)) / 2;
        dots.insert(dots.end(), row.begin() + static_cast<long>(left),
                    row.begin() + static_cast<long>(left) + raster.width);
    })) << error.message;
    EXPECT_EQ(decoded.speedValue, 0x0384);
    EXPECT_EQ(decoded.densityByte, 0x60);
    EXPECT_EQ(dots, thresholded(raster, 128));

    // testPrinter prints the picture ZARVO_TEST_BMP names.
    auto printer = selectPrinter();
    ::setenv("ZARVO_TEST_BMP", ZARVO_TEST_BMP_SOURCE, 1);
    // The variable has to be set before this call and is removed after it, so that later tests in
    // the same process do not see it.
    capture([&] { encoder.testPrinter(); });
    ::unsetenv("ZARVO_TEST_BMP");
    EXPECT_EQ(printer->received, stream);

    // An unreadable picture gives an empty stream and a message that names the path.
    const Captured captured =
        capture([&] { EXPECT_TRUE(encoder.sentFileLocation("/no/such.bmp").empty()); });
    EXPECT_NE(captured.err.find("/no/such.bmp is not a picture that can be printed"),
              std::string::npos);
}
