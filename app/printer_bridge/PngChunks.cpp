// SPDX-License-Identifier: Apache-2.0
#include "printer_bridge/PngChunks.h"

#include <QtEndian>

namespace print_raster {
namespace {

// Walks PNG chunks and TIFF tags by hand to learn whether the file reaches its end chunk and how
// the picture is to be turned, without decoding pixels. readPngChunks() steps from chunk to chunk
// and hands the data of an eXIf chunk to tiffOrientation(), which reads it through TiffReader and
// maps the tag with fromExif(). Malformed input is not reported as an error: a failed check ends
// the walk with what was found so far, or with no turn.
constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr qsizetype kSignatureSize = 8;
constexpr quint16 kOrientationTag = 0x0112;
constexpr quint16 kShortType = 3;

// Reads the TIFF block's integers in its own byte order; every read is
// bounds-checked, since the block comes from the file.
class TiffReader {
  public:
    explicit TiffReader(const QByteArray &block)
        : block_(block), bigEndian_(block.startsWith("MM\0*")),
          valid_(bigEndian_ || block.startsWith(QByteArray("II*\0", 4)))
    {
    }

    bool valid() const { return valid_; }
    bool has(qsizetype offset, qsizetype size) const
    {
        // Subtracting from the block size keeps a huge offset from overflowing a sum: in a 20-byte
        // block, has(10, 12) compares 10 with 8 and fails.
        return offset >= 0 && size >= 0 && offset <= block_.size() - size;
    }
    // The caller must ask has() first; the bytes need not be aligned.
    quint16 u16(qsizetype offset) const
    {
        const auto *at = reinterpret_cast<const uchar *>(block_.constData() + offset);
        return bigEndian_ ? qFromBigEndian<quint16>(at) : qFromLittleEndian<quint16>(at);
    }
    quint32 u32(qsizetype offset) const
    {
        const auto *at = reinterpret_cast<const uchar *>(block_.constData() + offset);
        return bigEndian_ ? qFromBigEndian<quint32>(at) : qFromLittleEndian<quint32>(at);
    }

  private:
    // Only a reference: the block must outlive the reader.
    const QByteArray &block_;
    bool bigEndian_;
    bool valid_;
};

// The EXIF orientations 1 to 8 as Qt's transformations (mirror and flip
// first, then a quarter turn clockwise).
QImageIOHandler::Transformations fromExif(quint16 orientation)
{
    switch (orientation) {
    case 2:
        return QImageIOHandler::TransformationMirror;
    case 3:
        return QImageIOHandler::TransformationRotate180;
    case 4:
        return QImageIOHandler::TransformationFlip;
    case 5:
        return QImageIOHandler::TransformationFlipAndRotate90;
    case 6:
        return QImageIOHandler::TransformationRotate90;
    case 7:
        return QImageIOHandler::TransformationMirrorAndRotate90;
    case 8:
        return QImageIOHandler::TransformationRotate270;
    default:
        return QImageIOHandler::TransformationNone;
    }
}

} // namespace

QImageIOHandler::Transformations tiffOrientation(const QByteArray &tiff)
{
    const TiffReader reader(tiff);
    if (!reader.valid() || !reader.has(4, 4))
        return QImageIOHandler::TransformationNone;
    const qsizetype directory = reader.u32(4);
    if (!reader.has(directory, 2))
        return QImageIOHandler::TransformationNone;
    const int entries = reader.u16(directory);
    for (int i = 0; i < entries; ++i) {
        // Entries of 12 bytes follow the two-byte count: with the directory at 8, entry 1 starts
        // at 8 + 2 + 12 = 22.
        const qsizetype entry = directory + 2 + qsizetype(i) * 12;
        if (!reader.has(entry, 12))
            break;
        // A single short fills the first two of the four value bytes in either byte order, hence
        // the 16-bit read at entry + 8.
        if (reader.u16(entry) == kOrientationTag && reader.u16(entry + 2) == kShortType &&
            reader.u32(entry + 4) == 1)
            return fromExif(reader.u16(entry + 8));
    }
    return QImageIOHandler::TransformationNone;
}

PngChunks readPngChunks(const QByteArray &bytes)
{
    PngChunks chunks;
    if (!bytes.startsWith(QByteArray(kSignature, kSignatureSize)))
        return chunks;
    // Each chunk: length (4, big-endian), type (4), data, CRC (4).
    qsizetype at = kSignatureSize;
    while (bytes.size() - at >= 12) {
        const auto *header = reinterpret_cast<const uchar *>(bytes.constData() + at);
        const quint32 length = qFromBigEndian<quint32>(header);
        const QByteArray type = bytes.mid(at + 4, 4);
        if (length > quint32(bytes.size() - at - 12))
            return chunks; // the data runs past the end
        if (type == "eXIf")
            chunks.orientation = tiffOrientation(bytes.mid(at + 8, length));
        if (type == "IEND") {
            chunks.complete = true;
            return chunks;
        }
        // A chunk at 8 with 13 data bytes puts the next one at 8 + 12 + 13 = 33.
        at += 12 + qsizetype(length);
    }
    return chunks;
}

} // namespace print_raster
