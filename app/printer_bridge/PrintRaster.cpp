#include "printer_bridge/PrintRaster.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <cstring>

namespace print_raster {
namespace {

void applyAllocationLimit()
{
    static const bool applied = [] {
        QImageReader::setAllocationLimit(kImageAllocationLimitMb);
        return true;
    }();
    Q_UNUSED(applied);
}

// Source index for target index `target` of `targetCount`, the scale factor
// taken as a real number and the product truncated.
int sourceIndex(int target, int sourceCount, int targetCount)
{
    const double factor = static_cast<double>(sourceCount) / targetCount;
    return std::min(static_cast<int>(target * factor), sourceCount - 1);
}

template <int BytesPerPixel>
void copySampled(const uchar *source, QImage &target, const std::vector<qsizetype> &rowOffsets,
                 const std::vector<qsizetype> &columnOffsets)
{
    const int bytesPerPixel = BytesPerPixel > 0 ? BytesPerPixel : target.depth() / 8;
    for (int y = 0; y < target.height(); ++y) {
        const uchar *sourceRow = source + rowOffsets[y];
        uchar *out = target.scanLine(y);
        for (const qsizetype offset : columnOffsets) {
            std::memcpy(out, sourceRow + offset, bytesPerPixel);
            out += bytesPerPixel;
        }
    }
}

} // namespace

StoredPicture decode(const QByteArray &bytes)
{
    applyAllocationLimit();
    QByteArray data = bytes; // shares the bytes; QBuffer wants a mutable array
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);

    StoredPicture picture;
    picture.orientation = reader.transformation();
    if (!reader.read(&picture.image) || picture.image.isNull())
        throw ImageDecodeError("Cannot decode the picture: " + reader.errorString().toStdString());
    return picture;
}

QImage resizeUpright(const StoredPicture &picture, int width, int height)
{
    if (width < 1 || height < 1)
        throw std::invalid_argument("A page must be at least 1 × 1 dots, not " +
                                    std::to_string(width) + " × " + std::to_string(height));
    QImage source = picture.image;
    if (source.depth() % 8 != 0)
        source = source.convertToFormat(QImage::Format_ARGB32);

    const auto turn = picture.orientation;
    const bool mirror = turn.testFlag(QImageIOHandler::TransformationMirror);
    const bool flip = turn.testFlag(QImageIOHandler::TransformationFlip);
    const bool rotate = turn.testFlag(QImageIOHandler::TransformationRotate90);
    const int storedWidth = source.width();
    const int storedHeight = source.height();
    const int uprightWidth = rotate ? storedHeight : storedWidth;
    const int uprightHeight = rotate ? storedWidth : storedHeight;
    const qsizetype bytesPerPixel = source.depth() / 8;
    const qsizetype bytesPerLine = source.bytesPerLine();

    // Upright = stored, mirrored and/or flipped, then turned 90° clockwise.
    // Upright (ux, uy) of a turned picture is pre-turn (uy, storedHeight-1-ux),
    // so a target column then selects a stored row and a target row a stored
    // column. Either way the source address splits into a per-row and a
    // per-column part.
    auto storedX = [&](int x) { return mirror ? storedWidth - 1 - x : x; };
    auto storedY = [&](int y) { return flip ? storedHeight - 1 - y : y; };
    std::vector<qsizetype> columnOffsets(width);
    for (int x = 0; x < width; ++x) {
        const int ux = sourceIndex(x, uprightWidth, width);
        columnOffsets[x] =
            rotate ? storedY(storedHeight - 1 - ux) * bytesPerLine : storedX(ux) * bytesPerPixel;
    }
    std::vector<qsizetype> rowOffsets(height);
    for (int y = 0; y < height; ++y) {
        const int uy = sourceIndex(y, uprightHeight, height);
        rowOffsets[y] = rotate ? storedX(uy) * bytesPerPixel : storedY(uy) * bytesPerLine;
    }

    QImage target(width, height, source.format());
    if (target.isNull())
        throw std::bad_alloc();
    target.setColorTable(source.colorTable());
    const uchar *bits = source.constBits();
    switch (bytesPerPixel) {
    case 1:
        copySampled<1>(bits, target, rowOffsets, columnOffsets);
        break;
    case 2:
        copySampled<2>(bits, target, rowOffsets, columnOffsets);
        break;
    case 3:
        copySampled<3>(bits, target, rowOffsets, columnOffsets);
        break;
    case 4:
        copySampled<4>(bits, target, rowOffsets, columnOffsets);
        break;
    case 8:
        copySampled<8>(bits, target, rowOffsets, columnOffsets);
        break;
    default:
        copySampled<0>(bits, target, rowOffsets, columnOffsets);
        break;
    }
    return target;
}

PixelList flatten(const QImage &image)
{
    // Both formats hold unpremultiplied colour, so a transparent pixel keeps
    // the colour stored under it. Other formats convert to the one that keeps it.
    const bool direct =
        image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    const QImage rgb = direct ? image : image.convertToFormat(QImage::Format_ARGB32);
    PixelList pixels(static_cast<size_t>(rgb.width()) * rgb.height() * 3);
    auto out = pixels.begin();
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            *out++ = qRed(line[x]);
            *out++ = qGreen(line[x]);
            *out++ = qBlue(line[x]);
        }
    }
    return pixels;
}

PixelList pagePixels(const QByteArray &bytes, int width, int height)
{
    return flatten(resizeUpright(decode(bytes), width, height));
}

} // namespace print_raster
