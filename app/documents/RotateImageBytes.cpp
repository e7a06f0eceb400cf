// SPDX-License-Identifier: Apache-2.0
#include "documents/RotateImageBytes.h"

#include "printer_bridge/PrintRaster.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QTransform>

// Decodes picture bytes with the orientation tag already applied, then turns the upright picture
// and writes it as PNG, so an angle counts from the picture as viewed, not from its stored pixel
// order.
QImage decodeUprightImage(const QByteArray &bytes)
{
    // The limit is static in QImageReader: it holds for the whole process and has to be set before
    // read() allocates.
    QImageReader::setAllocationLimit(kImageAllocationLimitMb);
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        throw ImageTurnError("Failed to decode image");
    return image;
}

QByteArray rotateImageBytes(const QByteArray &bytes, int angle)
{
    const QImage source = decodeUprightImage(bytes);
    if (angle != 90 && angle != 180 && angle != 270)
        return pngBytes(source);
    return pngBytes(source.transformed(QTransform().rotate(angle)));
}

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    return writer.write(image) ? bytes : QByteArray();
}
