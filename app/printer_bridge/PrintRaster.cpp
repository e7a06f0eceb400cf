// SPDX-License-Identifier: Apache-2.0
#include "printer_bridge/PrintRaster.h"

#include "printer_bridge/JpegPageSampler.h"
#include "printer_bridge/PngChunks.h"
#include "printer_bridge/SvgReferences.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <cstring>
#include <string>

std::string pictureProblemMessage(PictureProblem problem)
{
    switch (problem) {
    case PictureProblem::NotAPicture:
        return "not a PNG or JPEG picture";
    case PictureProblem::CutOff:
        return "the picture is cut off";
    case PictureProblem::TooLarge:
        return "the picture is too large to print";
    case PictureProblem::Damaged:
        break;
    }
    return "the picture is damaged";
}

ImageDecodeError::ImageDecodeError(PictureProblem problem, const std::string &detail)
    : std::runtime_error(detail.empty() ? pictureProblemMessage(problem)
                                        : pictureProblemMessage(problem) + " (" + detail + ")"),
      problem_(problem)
{
}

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

// A reader over the bytes; `data` must outlive it. An SVG is read without
// the references that leave it (see SvgReferences.h).
struct BytesReader {
    explicit BytesReader(QByteArray &data) : buffer(&data), reader(&buffer)
    {
        applyAllocationLimit();
        open();
        if (!isSvgFormat(reader.format()))
            return;
        const std::optional<QByteArray> safe = svgWithoutExternalReferences(data);
        if (!safe)
            throw ImageDecodeError(PictureProblem::Damaged, "the SVG cannot be read");
        data = *safe;
        reader.setDevice(nullptr);
        buffer.close();
        buffer.setBuffer(&data);
        reader.setDevice(&buffer);
        open();
    }
    void open()
    {
        buffer.open(QIODevice::ReadOnly);
        reader.setDecideFormatFromContent(true);
        reader.setAutoTransform(false);
    }
    QBuffer buffer;
    QImageReader reader;
};

// Says why a reader could not take the bytes: the file's own structure tells
// a cut file from a damaged one.
[[noreturn]] void throwUnreadable(const QByteArray &bytes, const QByteArray &format,
                                  const QString &decoderError)
{
    if (format.isEmpty())
        throw ImageDecodeError(PictureProblem::NotAPicture);
    if (format == "png" && !readPngChunks(bytes).complete)
        throw ImageDecodeError(PictureProblem::CutOff);
    if (format == "jpeg")
        throw ImageDecodeError(jpegProblem(bytes));
    throw ImageDecodeError(PictureProblem::Damaged, decoderError.toStdString());
}

PictureHeader inspect(QImageReader &reader, const QByteArray &bytes)
{
    PictureHeader header{reader.format(), reader.size(), reader.transformation()};
    if (header.format.isEmpty() || !header.size.isValid())
        throwUnreadable(bytes, header.format, reader.errorString());
    if (header.format == "png") {
        // Qt reads the orientation of JPEGs only; the PNG's own tag is the one
        // turn, so nothing is turned twice.
        const PngChunks chunks = readPngChunks(bytes);
        if (!chunks.complete)
            throw ImageDecodeError(PictureProblem::CutOff);
        header.orientation = chunks.orientation;
    }
    return header;
}

// A whole decode holds the picture in Qt's format for it, and the resize
// converts formats of less than a byte a pixel to four bytes a pixel.
void checkWholeDecode(QSize size, QImage::Format format)
{
    const int bits =
        format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    const double bytesPerPixel = bits % 8 == 0 ? bits / 8 : 4;
    const double megabytes = bytesPerPixel * size.width() * size.height() / (1024 * 1024);
    if (megabytes > kImageAllocationLimitMb)
        throw ImageDecodeError(PictureProblem::TooLarge, std::to_string(size.width()) + " × " +
                                                             std::to_string(size.height()) +
                                                             " pixels");
}

} // namespace

PictureHeader readHeader(const QByteArray &bytes)
{
    QByteArray data = bytes; // shares the bytes; QBuffer wants a mutable array
    BytesReader source(data);
    const PictureHeader header = inspect(source.reader, bytes);
    // JPEGs stream row by row; only other pictures are decoded whole.
    if (header.format != "jpeg")
        checkWholeDecode(header.size, source.reader.imageFormat());
    return header;
}

StoredPicture decode(const QByteArray &bytes)
{
    QByteArray data = bytes;
    BytesReader source(data);
    const PictureHeader header = inspect(source.reader, bytes);
    checkWholeDecode(header.size, source.reader.imageFormat());
    StoredPicture picture;
    picture.orientation = header.orientation;
    if (!source.reader.read(&picture.image) || picture.image.isNull())
        throwUnreadable(bytes, header.format, source.reader.errorString());
    return picture;
}

PageSampling pageSampling(QSize stored, QImageIOHandler::Transformations orientation, int width,
                          int height)
{
    if (width < 1 || height < 1)
        throw std::invalid_argument("A page must be at least 1 × 1 dots, not " +
                                    std::to_string(width) + " × " + std::to_string(height));
    const bool mirror = orientation.testFlag(QImageIOHandler::TransformationMirror);
    const bool flip = orientation.testFlag(QImageIOHandler::TransformationFlip);
    PageSampling sampling;
    sampling.turned = orientation.testFlag(QImageIOHandler::TransformationRotate90);
    const int storedWidth = stored.width();
    const int storedHeight = stored.height();
    auto storedX = [&](int x) { return mirror ? storedWidth - 1 - x : x; };
    auto storedY = [&](int y) { return flip ? storedHeight - 1 - y : y; };

    // Turned 90° clockwise, upright (ux, uy) is pre-turn (uy, storedHeight-1-ux).
    sampling.byColumn.resize(width);
    const int uprightWidth = sampling.turned ? storedHeight : storedWidth;
    for (int x = 0; x < width; ++x) {
        const int ux = sourceIndex(x, uprightWidth, width);
        sampling.byColumn[x] = sampling.turned ? storedY(storedHeight - 1 - ux) : storedX(ux);
    }
    sampling.byRow.resize(height);
    const int uprightHeight = sampling.turned ? storedWidth : storedHeight;
    for (int y = 0; y < height; ++y) {
        const int uy = sourceIndex(y, uprightHeight, height);
        sampling.byRow[y] = sampling.turned ? storedX(uy) : storedY(uy);
    }
    return sampling;
}

QImage resizeUpright(const StoredPicture &picture, int width, int height)
{
    QImage source = picture.image;
    if (source.depth() % 8 != 0)
        source = source.convertToFormat(QImage::Format_ARGB32);
    const PageSampling sampling = pageSampling(source.size(), picture.orientation, width, height);

    // The address of a sampled pixel splits into a part per page row and a
    // part per page column, whichever way the picture is turned.
    const qsizetype bytesPerPixel = source.depth() / 8;
    const qsizetype bytesPerLine = source.bytesPerLine();
    const qsizetype columnStep = sampling.turned ? bytesPerLine : bytesPerPixel;
    const qsizetype rowStep = sampling.turned ? bytesPerPixel : bytesPerLine;
    std::vector<qsizetype> columnOffsets(width);
    for (int x = 0; x < width; ++x)
        columnOffsets[x] = sampling.byColumn[x] * columnStep;
    std::vector<qsizetype> rowOffsets(height);
    for (int y = 0; y < height; ++y)
        rowOffsets[y] = sampling.byRow[y] * rowStep;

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
    const PictureHeader header = readHeader(bytes);
    if (header.format == "jpeg") {
        if (auto page = sampleJpegPage(bytes, header, width, height))
            return flatten(*page);
    }
    return flatten(resizeUpright(decode(bytes), width, height));
}

} // namespace print_raster
