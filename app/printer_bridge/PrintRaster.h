#pragma once

#include <QByteArray>
#include <QImage>
#include <QImageIOHandler>

#include <cstdint>
#include <stdexcept>
#include <vector>

// Red, green and blue of every dot, row after row from the top, each row from
// the left: the raster format the printer library takes.
using PixelList = std::vector<int32_t>;

// Raised when encoded picture bytes cannot be turned into a picture.
class ImageDecodeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Decoded pictures may take at most this much memory; a decompression bomb
// (a few kilobytes claiming 30000 × 30000 pixels) is refused before anything
// is allocated. Set explicitly because the default differs between Qt versions.
inline constexpr int kImageAllocationLimitMb = 256;

// A picture as stored in its file, with the turn its orientation tag asks for.
struct StoredPicture {
    QImage image;
    QImageIOHandler::Transformations orientation = QImageIOHandler::TransformationNone;
};

// The steps from encoded bytes to a page of dots. Each is usable on its own
// (benchmarks time them apart); all are safe to run off the interface thread.
namespace print_raster {

// What the header of encoded picture bytes says, read without decoding pixels.
struct PictureHeader {
    QByteArray format; // "png", "jpeg", ...
    QSize size;        // as stored, before the orientation turn
    QImageIOHandler::Transformations orientation = QImageIOHandler::TransformationNone;
};

// Throws ImageDecodeError for bytes no decoder recognises and for pictures
// above the allocation limit.
PictureHeader readHeader(const QByteArray &bytes);

// Decodes PNG, JPEG or any format Qt recognises from the data itself. The
// orientation tag is read but not applied. Throws ImageDecodeError.
StoredPicture decode(const QByteArray &bytes);

// Which stored pixel each dot of a width × height page takes: the picture is
// turned upright by its orientation tag (mirrored and/or flipped, then turned
// 90° clockwise) and sampled nearest-neighbour, target column x taking upright
// column ⌊x × (uprightWidth ÷ width)⌋ with the factor a real number, rows alike.
struct PageSampling {
    // False: a dot (x, y) is stored pixel (byColumn[x], byRow[y]).
    // True (a quarter turn): it is stored pixel (byRow[y], byColumn[x]).
    bool turned = false;
    std::vector<int> byColumn;
    std::vector<int> byRow;

    // The stored row a page column (turned) or page row (not turned) reads.
    const std::vector<int> &storedRows() const { return turned ? byColumn : byRow; }
    const std::vector<int> &storedColumns() const { return turned ? byRow : byColumn; }
};
// Throws std::invalid_argument for a page below 1 × 1.
PageSampling pageSampling(QSize stored, QImageIOHandler::Transformations orientation, int width,
                          int height);

// The nearest-neighbour resize of the upright picture to exactly width ×
// height. The orientation is folded into the sampling, so the picture is
// turned exactly once and never copied at full size.
QImage resizeUpright(const StoredPicture &picture, int width, int height);

// Flattens to red, green, blue per pixel. Alpha is ignored: a transparent
// pixel gives the colour stored under it.
PixelList flatten(const QImage &image);

// The whole road. JPEGs stream through the decoder row by row and only the
// rows the page needs are kept; other formats decode whole, then resize.
PixelList pagePixels(const QByteArray &bytes, int width, int height);

} // namespace print_raster
