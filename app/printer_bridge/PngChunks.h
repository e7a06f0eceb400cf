// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QByteArray>
#include <QImageIOHandler>

namespace print_raster {

// What the chunk layout of PNG bytes shows, read without decoding: whether
// the file runs to its IEND chunk (a file cut short does not), and the
// orientation of its eXIf chunk, which Qt's PNG reader does not report.
struct PngChunks {
    bool complete = false;
    QImageIOHandler::Transformations orientation = QImageIOHandler::TransformationNone;
};
PngChunks readPngChunks(const QByteArray &bytes);

// The orientation tag (0x0112) of a TIFF block as in an eXIf chunk or an
// EXIF segment, as Qt's turn; none for a block without a valid tag.
QImageIOHandler::Transformations tiffOrientation(const QByteArray &tiff);

} // namespace print_raster
