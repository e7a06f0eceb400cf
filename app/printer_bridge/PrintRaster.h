// SPDX-License-Identifier: Apache-2.0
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

// Why picture bytes cannot be printed. The interface's words for each are in
// printer_bridge/PictureProblemTexts.h.
enum class PictureProblem {
    NotAPicture, // no decoder recognises the bytes
    CutOff,      // the file ends before the picture does
    TooLarge,    // decoding it would take more memory than allowed
    Damaged,     // recognised and whole, but its data cannot be decoded
};

// English words for a problem, for the command line and the debug log.
std::string pictureProblemMessage(PictureProblem problem);

// Raised when encoded picture bytes cannot be turned into a picture. what()
// is the English message, followed by the decoder's detail if there is one.
class ImageDecodeError : public std::runtime_error {
  public:
    explicit ImageDecodeError(PictureProblem problem, const std::string &detail = {});
    PictureProblem problem() const { return problem_; }

  private:
    PictureProblem problem_;
};

// A picture decoded whole may take at most this much memory; a decompression
// bomb (a few kilobytes claiming 30000 × 30000 pixels) is refused before
// anything is allocated. Set explicitly because the default differs between
// Qt versions. JPEGs are streamed and hold only a row (see sampleJpegPage).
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

// The orientation comes from a JPEG's EXIF segment or a PNG's eXIf chunk.
// Throws ImageDecodeError for bytes no decoder recognises, for a header or a
// PNG cut short, and for a picture that must be decoded whole (not a JPEG)
// and would exceed the allocation limit.
PictureHeader readHeader(const QByteArray &bytes);

// Decodes PNG, JPEG or any format Qt recognises from the data itself. The
// orientation tag is read but not applied. Throws ImageDecodeError, also for
// a picture above the allocation limit.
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
