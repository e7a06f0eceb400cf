// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

// A picture as file bytes: "png" or "jpeg", with a JPEG quality (-1 for the
// default) and progressive scans if asked. Empty when it cannot be written.
inline QByteArray encodedPicture(const QImage &image, const char *format = "png", int quality = -1,
                                 bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    return writer.write(image) ? bytes : QByteArray();
}

// A white PNG of the given size.
inline QByteArray whitePng(int width, int height)
{
    QImage white(width, height, QImage::Format_RGB32);
    white.fill(Qt::white);
    return encodedPicture(white);
}
