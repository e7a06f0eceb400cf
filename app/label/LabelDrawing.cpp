// SPDX-License-Identifier: Apache-2.0
#include "label/LabelDrawing.h"

#include "label/LabelPaintTarget.h"
#include "label/model/LabelModel.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QtMath>

namespace {

// Draws the label and finds the element under a point, both from one placement list, so what is
// seen and what is hit agree. Placement asks each kind's registered builder for a view and pairs
// it with a box-to-canvas transform. Painting walks the list from bottom to top, hit testing from
// top to bottom. Rendering a picture sets the paint target first and then takes the same drawing
// path with the elements layer alone.
const QColor kHighlightColor(0x21, 0x96, 0xF3);

QTransform boxToCanvasTransform(QPointF offset, QSizeF boxSize, double angle)
{
    const QSizeF outer =
        boxSize.grownBy({kElementMargin, kElementMargin, kElementMargin, kElementMargin});
    const QPointF centre(outer.width() / 2, outer.height() / 2);
    // Each call applies before the earlier ones, so a box point is first moved in by the margin,
    // then turned about the centre of the box with its margin, then offset. Unturned at offset
    // (10, 10), the box's corner lands on (15, 15).
    QTransform transform;
    transform.translate(offset.x(), offset.y());
    if (angle != 0.0) {
        transform.translate(centre.x(), centre.y());
        transform.rotate(qRadiansToDegrees(-angle));
        transform.translate(-centre.x(), -centre.y());
    }
    transform.translate(kElementMargin, kElementMargin);
    return transform;
}

const QImage &resizeHandleImage()
{
    // Loaded once, at the first use; a failed load stays null, and each handle then takes the
    // plain mark.
    static const QImage image(QStringLiteral(":/assets/icons/label_section/zoom_icon.png"));
    return image;
}

void paintResizeHandle(QPainter &painter, const QRectF &rect)
{
    const QImage &image = resizeHandleImage();
    if (!image.isNull()) {
        painter.drawImage(rect, image);
        return;
    }
    // Without the picture, a plain corner mark keeps the handle findable.
    painter.fillRect(rect, kHighlightColor);
    painter.setPen(QPen(Qt::white, 2));
    painter.drawLine(rect.topLeft() + QPointF(5, 5), rect.bottomRight() - QPointF(5, 5));
}

bool isHighlighted(const LabelModel &model, const PlacedElement &placed)
{
    return model.isHighlighted(placed.element.kind, placed.element.index) ||
           (model.lockWidgetFlag && placed.view->highlightedWheneverLocked());
}

void paintSelection(QPainter &painter, const LabelModel &model, const PlacedElement &placed)
{
    painter.save();
    // Combined with the painter's current transform, so the caller's scale from canvas units to
    // pixels stays in force.
    painter.setTransform(placed.boxToCanvas, true);
    if (isHighlighted(model, placed)) {
        const double width = placed.view->borderWidth();
        QPen pen(kHighlightColor, width);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // A pen straddles its path, so the rectangle moves in by half the width: a 3-unit border
        // is drawn 1.5 units in and stays inside the box.
        const double half = width / 2;
        painter.drawRect(placed.boxRect().adjusted(half, half, -half, -half));
    }
    placed.view->paintSelection(painter);
    if (model.showsResizeHandle(placed.element.kind, placed.element.index))
        paintResizeHandle(painter, placed.handleRect());
    painter.restore();
}

} // namespace

QRectF PlacedElement::handleRect() const
{
    // The handle ends at the outer corner of the margin, so it reaches past the box. For a 100 ×
    // 50 box it starts at (85, 35) and ends at (105, 55).
    const QSizeF box = view->boxSize();
    return {box.width() + kElementMargin - kResizeHandleSize,
            box.height() + kElementMargin - kResizeHandleSize, kResizeHandleSize,
            kResizeHandleSize};
}

std::vector<PlacedElement> placeElements(const LabelModel &model)
{
    std::vector<PlacedElement> placed;
    for (ElementKind kind : kStackingOrder) {
        const ElementViewBuilder build = elementViewBuilder(kind);
        if (!build || !model.presentFlag(kind))
            continue;
        const ModelColumn<QPointF> &offsets = model.offsets(kind);
        const ModelColumn<double> *rotations = model.rotations(kind);
        for (int i = 0; i < offsets.size(); ++i) {
            // A skipped element still uses up its index, so the stored reference matches the
            // model's columns.
            std::unique_ptr<ElementView> view = build(model, i);
            if (!view)
                continue;
            const double angle = rotations ? (*rotations)[i] : 0.0;
            const QTransform transform = boxToCanvasTransform(offsets[i], view->boxSize(), angle);
            placed.push_back({{kind, i}, std::move(view), transform});
        }
    }
    return placed;
}

void drawLabel(QPainter &painter, const LabelModel &model, QSizeF canvasSize, LabelLayers layers,
               std::optional<double> printDotsPerUnit)
{
    std::optional<ScopedLabelPaintTarget> screen;
    // Set only for the screen; otherwise the target already in force stays, which is how the
    // picture target of renderLabel reaches the views. The transform is read before any element
    // changes it.
    if (printDotsPerUnit)
        screen.emplace(LabelPaintTarget{printDotsPerUnit, painter.transform(), false});
    const QRectF canvas(QPointF(), canvasSize);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(canvas, Qt::white);
    // Intersecting keeps a clip the caller has already set.
    painter.setClipRect(canvas, Qt::IntersectClip);

    const std::vector<PlacedElement> placed = placeElements(model);
    if (layers.testFlag(LabelLayer::Elements)) {
        for (const PlacedElement &element : placed) {
            painter.save();
            painter.setTransform(element.boxToCanvas, true);
            element.view->paint(painter);
            painter.restore();
        }
    }
    if (layers.testFlag(LabelLayer::Selection)) {
        for (const PlacedElement &element : placed)
            paintSelection(painter, model, element);
    }
    painter.restore();
}

std::optional<ElementHit> elementAt(const LabelModel &model, QSizeF canvasSize, QPointF canvasPoint)
{
    // Parts of elements beyond the canvas are clipped when drawn, so they must not be hit either.
    if (!QRectF(QPointF(), canvasSize).contains(canvasPoint))
        return std::nullopt;
    const std::vector<PlacedElement> placed = placeElements(model);
    const auto boxPoint = [&](const PlacedElement &element) {
        return element.boxToCanvas.inverted().map(canvasPoint);
    };
    // Handles get a pass of their own before the bodies, because selection marks are painted above
    // all elements: a handle covered by a later element's box still wins.
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
        const QPointF point = boxPoint(*it);
        if (model.showsResizeHandle(it->element.kind, it->element.index) &&
            it->handleRect().contains(point))
            return ElementHit{it->element, true, point, it->boxToCanvas};
    }
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
        const QPointF point = boxPoint(*it);
        if (it->boxRect().contains(point))
            return ElementHit{it->element, false, point, it->boxToCanvas};
    }
    return std::nullopt;
}

QImage renderLabel(const LabelModel &model, QSizeF canvasSize, int pixelWidth)
{
    if (canvasSize.isEmpty() || pixelWidth <= 0)
        return {};
    const double scale = pixelWidth / canvasSize.width();
    // The height follows the canvas's proportions: a 400 × 300 canvas at 600 pixels wide has scale
    // 1.5 and becomes 450 high.
    QImage image(pixelWidth, qRound(canvasSize.height() * scale), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    // A new QImage holds uninitialized pixels, and a rounded height can leave a strip that the
    // canvas rectangle does not fully cover.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    const ScopedLabelPaintTarget picture(LabelPaintTarget{std::nullopt, {}, true});
    drawLabel(painter, model, canvasSize, LabelLayer::Elements);
    return image;
}
