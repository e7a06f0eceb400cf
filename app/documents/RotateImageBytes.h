// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QByteArray>
#include <QImage>

#include <stdexcept>

// Raised when picture bytes cannot be decoded for turning or cropping.
class ImageTurnError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Decodes PNG or JPEG bytes upright (the orientation tag applied once),
// within the print road's allocation limit. Throws ImageTurnError
// "Failed to decode image".
QImage decodeUprightImage(const QByteArray &bytes);

// Turns a picture clockwise by 90, 180 or 270 degrees and returns it as PNG
// bytes; for 90, result pixel (x, y) is source pixel (y, height - 1 - x).
// Any other angle leaves it unturned. Throws ImageTurnError for bytes that
// cannot be decoded. Safe off the interface thread.
QByteArray rotateImageBytes(const QByteArray &bytes, int angle);

// PNG bytes of a picture (empty when it cannot be encoded).
QByteArray pngBytes(const QImage &image);
