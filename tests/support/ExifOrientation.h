// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QByteArray>
#include <QtEndian>

#include <array>

// A TIFF block as in an EXIF segment or a PNG eXIf chunk, holding one IFD
// entry, Orientation (0x0112, SHORT) = `orientation`, in either byte order.
inline QByteArray orientationTiff(quint16 orientation, bool bigEndian = false)
{
    QByteArray tiff = bigEndian ? QByteArray("MM\0*", 4) : QByteArray("II*\0", 4);
    auto append16 = [&](quint16 v) {
        const quint16 high = v >> 8, low = v & 0xff;
        tiff.append(char(bigEndian ? high : low)).append(char(bigEndian ? low : high));
    };
    auto append32 = [&](quint32 v) {
        append16(quint16(bigEndian ? v >> 16 : v & 0xffff));
        append16(quint16(bigEndian ? v & 0xffff : v >> 16));
    };
    append32(8);           // first IFD right after the header
    append16(1);           // one entry
    append16(0x0112);      // Orientation
    append16(3);           // SHORT
    append32(1);           // one value
    append16(orientation); // the value, left-aligned in four bytes
    append16(0);
    append32(0); // no next IFD
    return tiff;
}

// Qt's JPEG writer turns the pixels instead of writing an orientation tag, so
// tagged test pictures get their EXIF segment spliced in by hand: an APP1
// segment right after the start-of-image marker.
inline QByteArray withExifOrientation(const QByteArray &jpeg, quint16 orientation)
{
    QByteArray payload = QByteArray("Exif\0\0", 6) + orientationTiff(orientation);
    QByteArray segment("\xff\xe1", 2);
    const quint16 length = quint16(payload.size() + 2);
    segment.append(char(length >> 8)).append(char(length & 0xff)).append(payload);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

// The CRC-32 of a PNG chunk's type and data.
inline quint32 pngChunkCrc(const QByteArray &typeAndData)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : typeAndData) {
        crc ^= uchar(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xffffffffu;
}

// One PNG chunk: length, type, data, CRC.
inline QByteArray pngChunk(const char *type, const QByteArray &data)
{
    const QByteArray typeAndData = QByteArray(type, 4) + data;
    std::array<uchar, 4> length{}, crc{};
    qToBigEndian(quint32(data.size()), length.data());
    qToBigEndian(pngChunkCrc(typeAndData), crc.data());
    return QByteArray(reinterpret_cast<const char *>(length.data()), 4) + typeAndData +
           QByteArray(reinterpret_cast<const char *>(crc.data()), 4);
}

// A PNG with an eXIf chunk right after its IHDR chunk (signature 8 bytes,
// IHDR 25 bytes).
inline QByteArray withPngExifOrientation(const QByteArray &png, quint16 orientation,
                                         bool bigEndian = false)
{
    return png.left(33) + pngChunk("eXIf", orientationTiff(orientation, bigEndian)) + png.mid(33);
}
