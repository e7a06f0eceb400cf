// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

// A picture of an image or icon element, ready to paint: upright, at most
// kMaxEdge pixels along its longer side, with the size it has upright in its
// file (the size it is drawn at when its box is larger). Null when there is
// no picture.
struct ElementPicture {
    static constexpr int kMaxEdge = 2048;

    QImage image;
    QSize naturalSize;

    bool isNull() const { return image.isNull(); }
};

// How picture bytes and picture files become pictures. The label drawing's
// set-up (registerElementKinds) sets the loaders of the print road (file
// checks, size cap, allocation limit); without them every picture is null.
struct ElementPictureLoaders {
    ElementPicture (*decodeBytes)(const QByteArray &bytes) = nullptr;
    ElementPicture (*readFile)(const QString &path) = nullptr;
};
void setElementPictureLoaders(ElementPictureLoaders loaders);

// The pictures are decoded once and kept, so a repaint decodes nothing. A
// file's picture is read again when the file changed (size or modification
// time) and is null as soon as the file is gone. Safe to call from any thread:
// a worker may load a file ahead of the first paint.
ElementPicture elementPictureFromBytes(const QByteArray &bytes);
ElementPicture elementPictureFromFile(const QString &path);

// The rectangle a picture of `natural` size takes when centred in `area`,
// keeping its proportions, scaled down to fit and never enlarged.
QRectF fittedPictureRect(QSizeF natural, const QRectF &area);
