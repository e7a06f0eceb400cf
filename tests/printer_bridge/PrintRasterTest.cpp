// SPDX-License-Identifier: Apache-2.0
#include "printer_bridge/PrintRaster.h"
#include "GeneratedJpeg.h"
#include "printer_bridge/PictureProblemTexts.h"
#include "shell/LanguageProvider.h"
#include "support/EncodedPicture.h"
#include "support/ExifOrientation.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

namespace {

// Qt's own decoder turned upright by the picture's orientation tag.
QImage uprightByQt(QByteArray bytes)
{
    // QBuffer works on the byte array it is pointed at without copying it. The by-value parameter
    // lives until return, so the reader can pull from it throughout.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Auto transform is off by default in QImageReader. Without this line read() would give the
    // pixels in stored order, and the tests would lose their turned reference.
    reader.setAutoTransform(true);
    return reader.read();
}

// Every pixel a different colour, so a wrong sample shows.
QImage distinctPixels(int width, int height, QImage::Format format = QImage::Format_RGB32)
{
    // Filled as ARGB32 because setPixel takes a colour there but a palette index in indexed
    // formats, so the conversion comes last. In a 7 x 5 picture pixel (3, 2) gets red 3 * 255 / 7
    // = 109, green 2 * 255 / 5 = 102 and blue (21 + 26) % 256 = 47.
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           qRgba(x * 255 / width, y * 255 / height, (x * 7 + y * 13) % 256, 255));
    return image.convertToFormat(format);
}

// The page as the rule defines it, read straight off an upright picture.
PixelList referencePixels(const QImage &upright, int width, int height)
{
    PixelList pixels;
    // Source pixels per page pixel, kept as a double so that only the final coordinate is
    // truncated. A 7 pixel wide picture on a 3 pixel wide page has factor 2.33, and page columns
    // 0, 1, 2 read source columns 0, 2, 4.
    const double xFactor = double(upright.width()) / width;
    const double yFactor = double(upright.height()) / height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The largest x is width - 1, so x * xFactor stays below the picture's width and the
            // truncated coordinate is a valid pixel. The same holds for y.
            const QRgb c = upright.pixel(int(x * xFactor), int(y * yFactor));
            // Three entries per page pixel, row by row, so pixel (x, y) starts at (y * width + x)
            // * 3. Alpha is dropped without blending.
            pixels.insert(pixels.end(), {qRed(c), qGreen(c), qBlue(c)});
        }
    return pixels;
}

// The upright picture by the EXIF definitions of orientations 1 to 8 (where
// the stored first row and column belong), read off the stored pixels.
QImage uprightByExif(const QImage &stored, int orientation)
{
    const int w = stored.width(), h = stored.height();
    // Orientations 5 to 8 swap the axes, so a stored 9 x 6 picture comes out 6 x 9.
    const bool turned = orientation >= 5;
    QImage upright(turned ? h : w, turned ? w : h, QImage::Format_ARGB32);
    for (int y = 0; y < upright.height(); ++y)
        for (int x = 0; x < upright.width(); ++x) {
            // The mapping runs backwards, from the upright pixel to the stored one, so every
            // target pixel is written exactly once. For orientation 6 and a 9 x 6 picture, upright
            // (0, 0) reads stored (0, 5), the bottom left corner, and upright (5, 0) reads stored
            // (0, 0): a quarter turn clockwise.
            const QPoint from = [&] {
                switch (orientation) {
                case 2:
                    return QPoint(w - 1 - x, y);
                case 3:
                    return QPoint(w - 1 - x, h - 1 - y);
                case 4:
                    return QPoint(x, h - 1 - y);
                case 5:
                    return QPoint(y, x);
                case 6:
                    return QPoint(y, h - 1 - x);
                case 7:
                    return QPoint(w - 1 - y, h - 1 - x);
                case 8:
                    return QPoint(w - 1 - y, x);
                default:
                    return QPoint(x, y);
                }
            }();
            upright.setPixel(x, y, stored.pixel(from));
        }
    return upright;
}

// The problem pagePixels reports, or nothing when it prints.
std::optional<PictureProblem> problemOf(const QByteArray &bytes)
{
    // Only ImageDecodeError becomes a result. Any other exception passes through and fails the
    // calling test, so a wrong exception type cannot look like a refusal. The 8 x 8 page is a
    // valid size, which leaves the bytes as the cause.
    try {
        print_raster::pagePixels(bytes, 8, 8);
        return std::nullopt;
    } catch (const ImageDecodeError &error) {
        return error.problem();
    }
}

// A PNG made of chunks by hand: a header for any size and depth, and a tiny
// deflate stream that stands for the rows.
QByteArray handMadePng(quint32 width, quint32 height, quint8 bitDepth, quint8 colourType)
{
    // The 13 bytes of an IHDR chunk are width, height, bit depth, colour type, and then
    // compression, filter and interlace methods. The last three stay at zero.
    QByteArray header(13, '\0');
    // PNG stores its integers big-endian whatever the machine's byte order.
    qToBigEndian(width, header.data());
    qToBigEndian(height, header.data() + 4);
    header[8] = char(bitDepth);
    header[9] = char(colourType);
    // qCompress puts a four-byte length of its own before the zlib stream, and mid(4) removes it
    // because IDAT holds the stream alone. The 64 bytes inside are far too few for a large
    // header's rows, so a TooLarge verdict on such a picture has to come from its header.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
           pngChunk("IDAT", qCompress(QByteArray(64, '\0')).mid(4)) + pngChunk("IEND", {});
}

} // namespace

TEST(PrintRaster, NearestNeighbourSamplesByTruncatedFactor)
{
    const QImage source = distinctPixels(7, 5);
    // PNG is lossless, so the source itself can serve as the reference without being decoded
    // again.
    const QByteArray png = encodedPicture(source, "png");
    // The sizes cover one to one, shrinking, growing, a single pixel (source pixel 0, 0), one axis
    // stretched alone and both directions at once. For 2 x 40 the factors are 3.5 and 0.125:
    // columns 0 and 3 are read and each source row appears eight times.
    const std::pair<int, int> sizes[] = {{7, 5}, {3, 2}, {10, 13}, {1, 1}, {14, 5}, {2, 40}};
    for (const auto &[width, height] : sizes) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        EXPECT_EQ(print_raster::pagePixels(png, width, height),
                  referencePixels(source, width, height));
    }
}

TEST(PrintRaster, OrientationTagIsAppliedExactlyOnce)
{
    // A non-square picture shows every mirror and quarter turn; Qt's own
    // decoder told to turn pictures upright is the oracle.
    const QByteArray plain = encodedPicture(distinctPixels(9, 6), "jpeg", 100);
    for (quint16 orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(testing::Message() << "EXIF orientation " << orientation);
        const QByteArray tagged = withExifOrientation(plain, orientation);
        const QImage upright = uprightByQt(tagged);
        // Proves that Qt really acted on the quarter-turn tags. If Qt and pagePixels both ignored
        // them, the comparison below would pass without testing anything.
        ASSERT_EQ(upright.width(), orientation >= 5 ? 6 : 9);
        for (const auto &[width, height] : {std::pair{6, 9}, std::pair{9, 6}, std::pair{4, 11}})
            EXPECT_EQ(print_raster::pagePixels(tagged, width, height),
                      referencePixels(upright, width, height));
    }
}

TEST(PrintRaster, PngOrientationChunkIsAppliedExactlyOnce)
{
    // The definitions of the eight orientations are the oracle; JPEG's
    // orientation through Qt checks them first.
    const QImage stored = distinctPixels(9, 6);
    const QByteArray jpeg = encodedPicture(stored, "jpeg", 100);
    // The expected pixels start from the decoded JPEG, not from the source, because JPEG
    // compression changes the colours and the check below allows no tolerance.
    const QImage storedJpeg = QImage::fromData(jpeg);
    const QByteArray png = encodedPicture(stored, "png");
    for (quint16 orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(testing::Message() << "orientation " << orientation);
        // An assertion, so a reference that disagrees with Qt stops the test before it judges the
        // PNG results. The conversion is needed because QImage equality also looks at the format,
        // and uprightByExif returns ARGB32 while Qt decodes a colour JPEG to RGB32.
        ASSERT_EQ(uprightByQt(withExifOrientation(jpeg, orientation)),
                  uprightByExif(storedJpeg, orientation).convertToFormat(QImage::Format_RGB32));
        const QImage upright = uprightByExif(stored, orientation);
        // EXIF data declares its own byte order, and both are valid. Reading the tag in the wrong
        // one would turn orientation 6 into 1536.
        for (const bool bigEndian : {false, true}) {
            const QByteArray tagged = withPngExifOrientation(png, orientation, bigEndian);
            // The header reports the size as stored, 9 x 6, even for orientations 5 to 8. Callers
            // that need the upright size have to swap it themselves.
            EXPECT_EQ(print_raster::readHeader(tagged).size, stored.size());
            for (const auto &[width, height] : {std::pair{6, 9}, std::pair{9, 6}, std::pair{4, 11}})
                EXPECT_EQ(print_raster::pagePixels(tagged, width, height),
                          referencePixels(upright, width, height));
        }
    }
    // A tag that names no orientation leaves the picture as stored.
    EXPECT_EQ(print_raster::pagePixels(withPngExifOrientation(png, 9), 9, 6),
              referencePixels(stored, 9, 6));
}

TEST(PrintRaster, LargeJpegStreamsPastTheWholePictureLimit)
{
    // 100 megapixels: 400 MB decoded whole, far over the limit, but the
    // streamed road holds one row of it.
    const QByteArray jpeg = greyJpeg(10000, 10000, 30, 220);
    const PixelList pixels = print_raster::pagePixels(jpeg, 800, 1080);
    // Must hold before greyAt indexes into the list, hence an assertion.
    ASSERT_EQ(pixels.size(), size_t(800) * 1080 * 3);
    // Reads the first of the three samples only.
    const auto greyAt = [&](int x, int y) { return pixels[(size_t(y) * 800 + size_t(x)) * 3]; };
    // Page row y reads source row y * 10000 / 1080, so row 500 reads 4629 and row 580 below reads
    // 5370. Both keep well away from the middle at 5000, where the grey changes, and the tolerance
    // of 2 absorbs JPEG rounding.
    for (const auto &[x, y] : {std::pair{0, 0}, std::pair{799, 500}})
        EXPECT_NEAR(greyAt(x, y), 30, 2) << x << ", " << y;
    for (const auto &[x, y] : {std::pair{0, 580}, std::pair{799, 1079}})
        EXPECT_NEAR(greyAt(x, y), 220, 2) << x << ", " << y;
}

TEST(PrintRaster, EachRefusalSaysWhatWasFound)
{
    const QByteArray png = encodedPicture(distinctPixels(40, 30), "png");
    const QByteArray jpeg = encodedPicture(distinctPixels(333, 250), "jpeg", 75);
    const QByteArray progressive = encodedPicture(distinctPixels(333, 250), "jpeg", 75, true);
    QByteArray withoutTables = jpeg;
    // Cuts out every quantisation table segment. The two bytes after the marker hold a big-endian
    // length that counts itself but not the marker, hence the extra 2: a length of 67 removes 69
    // bytes. The uchar casts keep bytes above 127 from turning negative.
    for (qsizetype at; (at = withoutTables.indexOf("\xFF\xDB")) >= 0;)
        withoutTables.remove(
            at, 2 + (uchar(withoutTables[at + 2]) << 8 | uchar(withoutTables[at + 3])));
    QByteArray badRows = png;
    // Skips the chunk type to reach the compressed data. Inverting its first 20 bytes spoils the
    // zlib header while the chunk lengths stay right, so the file is complete but unreadable:
    // Damaged, not CutOff.
    const qsizetype rows = badRows.indexOf("IDAT") + 4;
    for (qsizetype i = rows; i < rows + 20; ++i)
        badRows[i] = char(~badRows[i]);
    QFile bomb(QStringLiteral(OVRINTA_TEST_DATA "/bomb-30000x30000.png"));
    ASSERT_TRUE(bomb.open(QIODevice::ReadOnly));

    // The cut points follow the file layout. 20 bytes of PNG are the signature (8), the chunk
    // length and type (8) and the width (4), so the height is missing. The last 12 bytes are the
    // whole IEND chunk: length, type and checksum. The 16-bit RGBA case needs 8 bytes a pixel, 512
    // MB for 8000 x 8000.
    const struct {
        const char *name;
        QByteArray bytes;
        std::optional<PictureProblem> expected;
    } cases[] = {
        {"empty", {}, PictureProblem::NotAPicture},
        {"text", "not a picture at all", PictureProblem::NotAPicture},
        {"PNG signature alone", png.left(8), PictureProblem::CutOff},
        {"PNG header cut", png.left(20), PictureProblem::CutOff},
        {"PNG cut in its rows", png.left(png.size() / 2), PictureProblem::CutOff},
        {"PNG without its end chunk", png.left(png.size() - 12), PictureProblem::CutOff},
        {"PNG rows damaged", badRows, PictureProblem::Damaged},
        {"JPEG header cut", jpeg.left(120), PictureProblem::CutOff},
        {"JPEG cut in the middle", jpeg.left(jpeg.size() / 2), PictureProblem::CutOff},
        {"JPEG cut in its last rows", jpeg.left(jpeg.size() - 40), PictureProblem::CutOff},
        {"progressive JPEG cut", progressive.left(progressive.size() * 2 / 3),
         PictureProblem::CutOff},
        {"JPEG without quantisation tables", withoutTables, PictureProblem::Damaged},
        {"PNG bomb", bomb.readAll(), PictureProblem::TooLarge},
        {"16-bit 8000 x 8000 PNG", handMadePng(8000, 8000, 16, 6), PictureProblem::TooLarge},
        {"whole PNG", png, std::nullopt},
        {"whole JPEG", jpeg, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<PictureProblem> found = problemOf(c.bytes);
        EXPECT_EQ(found.has_value(), c.expected.has_value());
        // Only compared when both exist, since dereferencing an empty optional is undefined; the
        // check above already reports a mismatch. The casts let a failure print plain numbers.
        if (found && c.expected) {
            EXPECT_EQ(int(*found), int(*c.expected));
        }
    }
}

TEST(PrintRaster, ProblemsHaveWordsInBothLanguages)
{
    const DTexts english(LanguageProvider::english);
    const DTexts chinese(LanguageProvider::chinese);
    const struct {
        PictureProblem problem;
        const char *message;
        QString english, chinese;
    } cases[] = {
        {PictureProblem::NotAPicture, "not a PNG or JPEG picture",
         QStringLiteral("This is not a PNG or JPEG picture"),
         QStringLiteral("这不是PNG或JPEG图片")},
        {PictureProblem::CutOff, "the picture is cut off", QStringLiteral("The picture is cut off"),
         QStringLiteral("图片不完整")},
        {PictureProblem::TooLarge, "the picture is too large to print",
         QStringLiteral("The picture is too large to print"), QStringLiteral("图片太大，无法打印")},
        {PictureProblem::Damaged, "the picture is damaged",
         QStringLiteral("The picture is damaged"), QStringLiteral("图片已损坏")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(pictureProblemMessage(c.problem), c.message);
        EXPECT_EQ(pictureProblemText(c.problem, english), c.english);
        EXPECT_EQ(pictureProblemText(c.problem, chinese), c.chinese);
        // The exception's text begins with the fixed message, not a translated one, followed by
        // the detail in brackets. More text may follow.
        EXPECT_THAT(ImageDecodeError(c.problem, "detail").what(),
                    ::testing::StartsWith(std::string(c.message) + " (detail)"));
    }
}

TEST(PrintRaster, StreamedJpegGivesQtsColoursAtEverySize)
{
    // Many 16-row blocks of chroma-subsampled data with sizes off the block
    // grid: pages that skip rows, stop early, keep every row or repeat rows.
    const QImage photo = distinctPixels(333, 250);
    // A 333 x 250 picture leaves 13 columns and 10 rows over after its full 16-pixel blocks, so
    // the partly filled blocks at the right and bottom edges are exercised too.
    struct Variant {
        const char *name;
        QByteArray bytes;
    };
    const Variant variants[] = {
        {"baseline", encodedPicture(photo, "jpeg", 75)},
        {"progressive", encodedPicture(photo, "jpeg", 75, true)},
        {"grey", encodedPicture(photo.convertToFormat(QImage::Format_Grayscale8), "jpeg", 75)},
    };
    for (const Variant &variant : variants) {
        // One orientation as stored, the half turn and both quarter turns. With 6 and 8 a stored
        // row becomes a page column, so one page row draws on many stored rows.
        for (const quint16 orientation : {1, 3, 6, 8}) {
            const QByteArray tagged = withExifOrientation(variant.bytes, orientation);
            const QImage upright = uprightByQt(tagged);
            // Unturned, 100 x 60 has a row factor of 4.17 and last reads row 245 of 250, while 7 x
            // 1 needs row 0 alone. 500 x 420 repeats rows. At 333 x 333 the quarter-turned
            // picture, 250 x 333, maps its rows one to one.
            for (const auto &[width, height] :
                 {std::pair{100, 60}, std::pair{333, 333}, std::pair{500, 420}, std::pair{7, 1}}) {
                SCOPED_TRACE(testing::Message() << variant.name << ", orientation " << orientation
                                                << ", " << width << " x " << height);
                EXPECT_EQ(print_raster::pagePixels(tagged, width, height),
                          referencePixels(upright, width, height));
            }
        }
    }
}

TEST(PrintRaster, TransparentPixelsGiveTheirStoredColour)
{
    // ARGB32 keeps colour and alpha apart. A premultiplied format would reduce 200, 100, 50 at
    // alpha 0 to black, and the second pixel would prove nothing.
    QImage source(2, 1, QImage::Format_ARGB32);
    source.setPixel(0, 0, qRgba(0, 0, 0, 0));
    source.setPixel(1, 0, qRgba(200, 100, 50, 0));
    EXPECT_EQ(print_raster::pagePixels(encodedPicture(source, "png"), 2, 1),
              (PixelList{0, 0, 0, 200, 100, 50}));
}

TEST(PrintRaster, EveryStoredPixelFormatFlattensToItsColours)
{
    // PNGs decode to different formats (grey, palette, 16-bit, with and
    // without alpha); each must give the colours Qt reads from it.
    const QImage base = distinctPixels(8, 4);
    const QImage::Format formats[] = {QImage::Format_Grayscale8, QImage::Format_Grayscale16,
                                      QImage::Format_Indexed8,   QImage::Format_Mono,
                                      QImage::Format_RGBA64,     QImage::Format_RGB888,
                                      QImage::Format_ARGB32};
    for (const QImage::Format format : formats) {
        SCOPED_TRACE(testing::Message() << "format " << format);
        const QByteArray png = encodedPicture(base.convertToFormat(format), "png");
        // The reference is what the PNG decodes to, not base, because converting to grey, palette
        // or one-bit formats has already changed the colours.
        const QImage decoded = QImage::fromData(png);
        EXPECT_EQ(print_raster::pagePixels(png, 5, 3), referencePixels(decoded, 5, 3));
    }
}

TEST(PrintRaster, BadInputIsRefusedWithAnError)
{
    EXPECT_THROW(print_raster::decode({}), ImageDecodeError);
    EXPECT_THROW(print_raster::decode("not a picture at all"), ImageDecodeError);
    const QByteArray png = encodedPicture(distinctPixels(4, 4), "png");
    EXPECT_THROW(print_raster::decode(png.left(png.size() / 2)), ImageDecodeError);
    const QByteArray jpeg = encodedPicture(distinctPixels(40, 40), "jpeg");
    // The filler contains no 0xFF byte, so no marker, not even the end of the picture, can be
    // found in it. The decoder meets more data after the cut instead of the end of the input.
    EXPECT_THROW(
        print_raster::pagePixels(jpeg.left(jpeg.size() / 3) + QByteArray(200, '\x55'), 8, 8),
        ImageDecodeError);
    // Without its quantisation tables the size still reads, but the decoder
    // fails fatally once decoding starts; that must come back as an error.
    QByteArray withoutTables = jpeg;
    for (qsizetype at; (at = withoutTables.indexOf("\xFF\xDB")) >= 0;)
        withoutTables.remove(
            at, 2 + (uchar(withoutTables[at + 2]) << 8 | uchar(withoutTables[at + 3])));
    try {
        print_raster::pagePixels(withoutTables, 8, 8);
        // Reached only when nothing was thrown; without it an accepted picture would pass
        // silently.
        ADD_FAILURE() << "a JPEG without quantisation tables was accepted";
    } catch (const ImageDecodeError &error) {
        EXPECT_EQ(error.problem(), PictureProblem::Damaged);
        EXPECT_THAT(error.what(), ::testing::HasSubstr("the picture is damaged"));
    }
    // The PNG is whole here, so the page size alone is at fault. That is reported as
    // std::invalid_argument, apart from the errors about the picture.
    EXPECT_THROW(print_raster::pagePixels(png, 0, 10), std::invalid_argument);
    EXPECT_THROW(print_raster::pagePixels(png, 10, -8), std::invalid_argument);
}

TEST(PrintRaster, DecompressionBombIsRefusedBeforeAllocating)
{
    // 109 kB of PNG claiming 30000 × 30000 pixels (one deflate stream of zero rows).
    QFile file(QStringLiteral(OVRINTA_TEST_DATA "/bomb-30000x30000.png"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // At four bytes a pixel the claimed size would take 3.6 GB.
    EXPECT_THROW(print_raster::pagePixels(file.readAll(), 800, 1080), ImageDecodeError);
}

namespace {

QByteArray gzipped(const QByteArray &bytes)
{
    // Zeroing leaves the allocator fields null, which tells zlib to use its own; deflateInit2
    // reads them, so they must be set before it.
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer in place of its own.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound needs the initialised stream to count the gzip wrapper. With room for the worst
    // case, the single Z_FINISH call below can complete, and the buffer is then trimmed to the
    // bytes written.
    QByteArray out(int(deflateBound(&stream, uLong(bytes.size()))), '\0');
    // The cast is needed because next_in is not const by default; deflate only reads from it.
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

QByteArray svgShowing(const QString &href)
{
    // The image is painted after the white rectangle and covers all of it, so the centre is white
    // when the reference is not loaded. The reference is inserted without XML escaping and must
    // not contain quotes, ampersands or angle brackets.
    return QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" )"
                          R"(xmlns:xlink="http://www.w3.org/1999/xlink" width="20" height="20">)"
                          R"(<rect width="20" height="20" fill="white"/>)"
                          R"(<image width="20" height="20" xlink:href="%1"/></svg>)")
        .arg(href)
        .toUtf8();
}

} // namespace

// An SVG picture reads no file it names, so a picture or a label file cannot
// pull other files of the computer into a print, nor block the decoder on a
// FIFO: the black picture beside it never shows; one inside the SVG does.
TEST(PrintRaster, SvgPicturesReadNoFilesTheyName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage black(20, 20, QImage::Format_RGB32);
    black.fill(Qt::black);
    const QString blackFile = dir.filePath(QStringLiteral("black.png"));
    ASSERT_TRUE(black.save(blackFile));
    const QString fifo = dir.filePath(QStringLiteral("fifo.png"));
    // Opening a FIFO for reading blocks until someone opens it for writing, and this test never
    // does. A decoder that followed the name would hang here instead of failing a check.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QByteArray inside = "data:image/png;base64," + encodedPicture(black, "png").toBase64();
    const struct {
        const char *name;
        QByteArray svg;
        bool showsBlack;
    } cases[] = {
        {"path", svgShowing(blackFile), false},
        {"file address", svgShowing(QStringLiteral("file://") + blackFile), false},
        {"compressed", gzipped(svgShowing(blackFile)), false},
        {"FIFO", svgShowing(fifo), false},
        {"inside the SVG", svgShowing(QString::fromLatin1(inside)), true},
    };
    for (const auto &[name, svg, showsBlack] : cases) {
        const StoredPicture picture = print_raster::decode(svg);
        // The SVG itself must still decode when its image is left out; the assertion also keeps
        // pixel() from being called on a null image.
        ASSERT_FALSE(picture.image.isNull()) << name;
        // The centre is grey 0 when the black picture was painted and 255 when only the white
        // rectangle was, so 128 separates the two.
        EXPECT_EQ(qGray(picture.image.pixel(10, 10)) < 128, showsBlack) << name;
    }
}
