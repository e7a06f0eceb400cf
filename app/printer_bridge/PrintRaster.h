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

// Decodes PNG, JPEG or any format Qt recognises from the data itself. The
// orientation tag is read but not applied. Throws ImageDecodeError.
StoredPicture decode(const QByteArray &bytes);

// Nearest-neighbour resize of the upright picture to exactly width × height:
// target column x takes upright column ⌊x × (uprightWidth ÷ width)⌋, rows alike.
// The orientation is folded into the sampling, so the picture is turned
// exactly once and never copied at full size. Throws std::invalid_argument
// for a size below 1 × 1.
QImage resizeUpright(const StoredPicture &picture, int width, int height);

// Flattens to red, green, blue per pixel. Alpha is ignored: a transparent
// pixel gives the colour stored under it.
PixelList flatten(const QImage &image);

// decode, resizeUpright and flatten in one go.
PixelList pagePixels(const QByteArray &bytes, int width, int height);

} // namespace print_raster
