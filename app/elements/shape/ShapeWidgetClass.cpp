// SPDX-License-Identifier: Apache-2.0
#include "elements/shape/ShapeWidgetClass.h"

#include "label/model/LabelModel.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace {

// The outline lies inside the figure's box, as a border does.
QPen outlinePen(double lineWidth, QSizeF box)
{
    // The pen is at most half the shorter side, so that the inset rectangle of strokeRect cannot
    // turn inside out: in a 60 × 8 box a line width of 10 becomes 4. std::clamp needs its upper
    // limit to be at least 0, so the box must have no negative side.
    const double width = std::clamp(lineWidth, 0.0, std::min(box.width(), box.height()) / 2);
    QPen pen(Qt::black, width);
    // Mitred joins keep the square's corners sharp; Qt's default join would cut them off.
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// A pen paints half its width on each side of the path, so the path is moved in by that half. In a
// box of 60 a pen of 4 runs from 2 to 58 and its outer edge falls on 0 and 60.
QRectF strokeRect(QPointF topLeft, QSizeF box, double penWidth)
{
    const double half = penWidth / 2;
    return QRectF(topLeft, box).adjusted(half, half, -half, -half);
}

} // namespace

ShapeWidgetClass::ShapeWidgetClass(const ShapeLook &look) : look_(look) {}

// Grows one box until it holds each set figure with its border on both sides. A 60 × 40 square
// needs 66 × 46; with the circle flag set too, its 64 × 64 makes the box 66 × 64. Without any flag
// the square's size is used, so the element still takes up room.
QSizeF ShapeWidgetClass::boxSize() const
{
    QSizeF box(0, 0);
    const auto grow = [&box](double w, double h, double border) {
        box = box.expandedTo({w + 2 * border, h + 2 * border});
    };
    if (look_.square || !(look_.roundSquare || look_.circle || look_.oval))
        grow(look_.width, look_.height, kSquareBorder);
    if (look_.roundSquare)
        grow(look_.width, look_.height, kOtherBorder);
    if (look_.circle)
        grow(look_.width, look_.width, kOtherBorder);
    if (look_.oval)
        grow(look_.width, look_.height, kOtherBorder);
    return box;
}

// The square's border wins when other figure flags are set as well.
double ShapeWidgetClass::borderWidth() const
{
    return look_.square ? kSquareBorder : kOtherBorder;
}

bool ShapeWidgetClass::highlightedWheneverLocked() const
{
    return look_.roundSquare || look_.circle || look_.oval;
}

void ShapeWidgetClass::paint(QPainter &painter) const
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    const QSizeF figure(look_.width, look_.height);
    const QPointF inner(kOtherBorder, kOtherBorder);
    // These are separate tests, not a chain, so several set flags draw their outlines over one
    // another.
    if (look_.square) {
        const QPen pen = outlinePen(look_.lineWidth, figure);
        painter.setPen(pen);
        painter.drawRect(strokeRect({kSquareBorder, kSquareBorder}, figure, pen.widthF()));
    }
    if (look_.roundSquare) {
        const QPen pen = outlinePen(look_.lineWidth, figure);
        painter.setPen(pen);
        // The radius belongs to the middle of the stroke. With a pen of 4 it is 11, and the outer
        // edge, 2 further out, gets the full 13. A pen wider than 26 leaves square corners.
        const double radius = std::max(0.0, kCornerRadius - pen.widthF() / 2);
        painter.drawRoundedRect(strokeRect(inner, figure, pen.widthF()), radius, radius);
    }
    if (look_.circle) {
        const QSizeF circle(look_.width, look_.width);
        const QPen pen = outlinePen(look_.lineWidth, circle);
        painter.setPen(pen);
        painter.drawEllipse(strokeRect(inner, circle, pen.widthF()));
    }
    if (look_.oval) {
        const QPen pen = outlinePen(look_.lineWidth, figure);
        painter.setPen(pen);
        painter.drawEllipse(strokeRect(inner, figure, pen.widthF()));
    }
    painter.restore();
}

// i must be a valid index of the shape group, as the columns are read without a test.
std::unique_ptr<ElementView> shapeWidgetDataModel(const LabelModel &model, int i)
{
    const ShapeGroup &shapes = model.shape;
    // One flag chooses both width and height, so the two pairs are never mixed.
    const bool fixed = shapes.isFixedFigureSize[i];
    // The values are given by position and must follow the field order of ShapeLook. They are
    // copies, so a later change of the model needs a new view.
    return std::make_unique<ShapeWidgetClass>(ShapeLook{
        fixed ? shapes.trueShapeWidth[i] : shapes.updateShapeWidth[i],
        fixed ? shapes.trueShapeHeight[i] : shapes.updateShapeHeight[i],
        shapes.updateShapeLineWidthSize[i],
        shapes.isSquareUpdate[i],
        shapes.isRoundSquareUpdate[i],
        shapes.isCircularUpdate[i],
        shapes.isOvalCircularUpdate[i],
    });
}

void registerShapeElementView()
{
    registerElementViewBuilder(ElementKind::Shape, &shapeWidgetDataModel);
}
