#include "printer_bridge/PrintRaster.h"
#include "EncodedPicture.h"
#include "ExifOrientation.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Qt's own decoder turned upright by the picture's orientation tag.
QImage uprightByQt(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    return reader.read();
}

// Every pixel a different colour, so a wrong sample shows.
QImage distinctPixels(int width, int height, QImage::Format format = QImage::Format_RGB32)
{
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
    const double xFactor = double(upright.width()) / width;
    const double yFactor = double(upright.height()) / height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb c = upright.pixel(int(x * xFactor), int(y * yFactor));
            pixels.insert(pixels.end(), {qRed(c), qGreen(c), qBlue(c)});
        }
    return pixels;
}

} // namespace

TEST(PrintRaster, NearestNeighbourSamplesByTruncatedFactor)
{
    const QImage source = distinctPixels(7, 5);
    const QByteArray png = encodedPicture(source, "png");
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
        ASSERT_EQ(upright.width(), orientation >= 5 ? 6 : 9);
        for (const auto &[width, height] : {std::pair{6, 9}, std::pair{9, 6}, std::pair{4, 11}})
            EXPECT_EQ(print_raster::pagePixels(tagged, width, height),
                      referencePixels(upright, width, height));
    }
}

TEST(PrintRaster, StreamedJpegGivesQtsColoursAtEverySize)
{
    // Many 16-row blocks of chroma-subsampled data with sizes off the block
    // grid: pages that skip rows, stop early, keep every row or repeat rows.
    const QImage photo = distinctPixels(333, 250);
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
        for (const quint16 orientation : {1, 3, 6, 8}) {
            const QByteArray tagged = withExifOrientation(variant.bytes, orientation);
            const QImage upright = uprightByQt(tagged);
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
        ADD_FAILURE() << "a JPEG without quantisation tables was accepted";
    } catch (const ImageDecodeError &error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("Cannot decode the picture"));
    }
    EXPECT_THROW(print_raster::pagePixels(png, 0, 10), std::invalid_argument);
    EXPECT_THROW(print_raster::pagePixels(png, 10, -8), std::invalid_argument);
}

TEST(PrintRaster, DecompressionBombIsRefusedBeforeAllocating)
{
    // 109 kB of PNG claiming 30000 × 30000 pixels (one deflate stream of zero rows).
    QFile file(QStringLiteral(OVRINTA_TEST_DATA "/bomb-30000x30000.png"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_THROW(print_raster::pagePixels(file.readAll(), 800, 1080), ImageDecodeError);
}
