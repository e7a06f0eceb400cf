// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/ElementView.h"

#include <QSizeF>

#include <memory>

class LabelModel;

// What a shape element looks like: the drawn size (the fixed or the free
// pair), the outline width and the four figure flags.
struct ShapeLook {
    double width = 60.0;
    double height = 60.0;
    double lineWidth = 2.0;
    bool square = true;
    bool roundSquare = false;
    bool circle = false;
    bool oval = false;
};

// Draws one shape element: a black outline, no fill. Each figure flag that
// is set adds its outline: the square's in a w × h box with a 3-unit
// highlight border, the rounded rectangle's (corner radius 13), the
// circle's (diameter w) and the oval's in boxes with a 2-unit border.
class ShapeWidgetClass : public ElementView {
  public:
    static constexpr double kSquareBorder = 3.0;
    static constexpr double kOtherBorder = 2.0;
    static constexpr double kCornerRadius = 13.0;

    explicit ShapeWidgetClass(const ShapeLook &look);

    QSizeF boxSize() const override;
    double borderWidth() const override;
    bool highlightedWheneverLocked() const override;
    void paint(QPainter &painter) const override;

  private:
    ShapeLook look_;
};

// The view of shape element i of the label model.
std::unique_ptr<ElementView> shapeWidgetDataModel(const LabelModel &model, int i);

// Lets the label drawing draw the shape elements (see registerElementKinds).
void registerShapeElementView();
