// SPDX-License-Identifier: Apache-2.0
#include "elements/image/PictureElementView.h"

#include <QPainter>

#include <algorithm>

// Fits a picture into a square box and paints it. A negative edge becomes 0 here, and paint takes
// its target from pictureRect, so measuring and drawing agree.
PictureElementView::PictureElementView(ElementPicture picture, double edge, double padding)
    : picture_(std::move(picture)), edge_(std::max(0.0, edge)), padding_(padding)
{
}

QSizeF PictureElementView::boxSize() const
{
    return {edge_, edge_};
}

QRectF PictureElementView::pictureRect() const
{
    if (picture_.isNull())
        return {};
    const double inset = kBorder + padding_;
    // The inset is taken off all four sides: edge 100 with padding 5 gives inset 8 and an 84 by 84
    // area for the picture.
    const QRectF inside = QRectF(QPointF(), boxSize()).adjusted(inset, inset, -inset, -inset);
    return fittedPictureRect(picture_.naturalSize, inside);
}

void PictureElementView::paint(QPainter &painter) const
{
    const QRectF target = pictureRect();
    if (!target.isEmpty())
        painter.drawImage(target, picture_.image);
}
