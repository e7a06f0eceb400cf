// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QImage>

// The oracle of a printed picture: the picture scaled nearest-neighbour to
// width × height dots, black where its grey is below 128, centred in a head
// of headWidth dots.
inline QImage expectedDots(const QImage &picture, int width, int height, int headWidth = 800)
{
    QImage dots(headWidth, height, QImage::Format_Grayscale8);
    dots.fill(255);
    const int margin = (headWidth - width) / 2;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb p = picture.pixel(int(x * (double(picture.width()) / width)),
                                         int(y * (double(picture.height()) / height)));
            if (int((qRed(p) * 0.3 + qGreen(p) * 0.59) + qBlue(p) * 0.11) < 128)
                dots.setPixel(margin + x, y, 0);
        }
    return dots;
}

// How many dots differ; every dot differs when the sizes do.
inline int differingDots(const QImage &actual, const QImage &expected)
{
    if (actual.size() != expected.size())
        return expected.width() * expected.height();
    int differing = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            differing += qGray(actual.pixel(x, y)) != qGray(expected.pixel(x, y));
    return differing;
}
