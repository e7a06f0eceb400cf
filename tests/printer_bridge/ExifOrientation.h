#pragma once

#include <QByteArray>
#include <QtEndian>

// Qt's JPEG writer turns the pixels instead of writing an orientation tag, so
// tagged test pictures get their EXIF segment spliced in by hand: an APP1
// segment right after the start-of-image marker holding one little-endian
// IFD entry, Orientation (0x0112, SHORT) = `orientation`.
inline QByteArray withExifOrientation(const QByteArray &jpeg, quint16 orientation)
{
    QByteArray tiff("II*\0", 4);
    auto appendLe16 = [&tiff](quint16 v) { tiff.append(char(v & 0xff)).append(char(v >> 8)); };
    auto appendLe32 = [&](quint32 v) {
        appendLe16(quint16(v & 0xffff));
        appendLe16(quint16(v >> 16));
    };
    appendLe32(8);           // first IFD right after the header
    appendLe16(1);           // one entry
    appendLe16(0x0112);      // Orientation
    appendLe16(3);           // SHORT
    appendLe32(1);           // one value
    appendLe16(orientation); // the value, left-aligned in four bytes
    appendLe16(0);
    appendLe32(0); // no next IFD

    QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xff\xe1", 2);
    const quint16 length = quint16(payload.size() + 2);
    segment.append(char(length >> 8)).append(char(length & 0xff)).append(payload);
    return jpeg.left(2) + segment + jpeg.mid(2);
}
