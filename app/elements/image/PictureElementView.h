// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "elements/image/ElementPictures.h"
#include "label/ElementView.h"

// A square box of a given edge, border included, with a picture centred
// inside it (within the border and a padding), keeping its proportions,
// scaled down to fit and never enlarged. A null picture leaves the box empty.
// The view of image and icon elements.
class PictureElementView : public ElementView {
  public:
    static constexpr double kBorder = 3.0;

    PictureElementView(ElementPicture picture, double edge, double padding);

    QSizeF boxSize() const override;
    double borderWidth() const override { return kBorder; }
    void paint(QPainter &painter) const override;

    // Where the picture goes in the box, in box units; empty for no picture.
    QRectF pictureRect() const;

  private:
    ElementPicture picture_;
    double edge_;
    double padding_;
};
