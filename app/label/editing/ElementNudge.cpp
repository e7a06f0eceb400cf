// SPDX-License-Identifier: Apache-2.0
#include "label/editing/ElementNudge.h"

#include "label/CommonFunctionProvider.h"
#include "label/LabelDrawing.h"
#include "label/model/LabelModel.h"

#include <QList>
#include <QRectF>

#include <algorithm>

namespace {

// The elements a pan update moves (CommonFunctionProvider::movingWidget).
QList<ElementRef> movedElements(const LabelModel &model, const CommonFunctionProvider &common)
{
    QList<ElementRef> elements;
    if (model.lockWidgetFlag) {
        for (int number : model.selectedWidgetIndices) {
            if (const auto element = model.elementForCombinedNumber(number))
                elements.append(*element);
        }
    } else if (const auto selected = common.elementToDelete()) {
        elements.append(*selected);
    }
    return elements;
}

// How far a span [low, high] may move by `step` within [0, limit].
double allowedStep(double step, double low, double high, double limit)
{
    // With limit 100, a span 10..90 asked to move 15 gets 10, the room left on the right. A span
    // that already ends at 110 has no room and gets 0.
    if (step > 0)
        return std::min(step, std::max(0.0, limit - high));
    // Leftward, the room is `low` itself: a step of -15 from low 10 becomes -10, and from a
    // negative low it becomes 0.
    return std::max(step, -std::max(0.0, low));
}

} // namespace

bool nudgeSelection(LabelModel &model, CommonFunctionProvider &common, QSizeF canvasSize,
                    QPointF delta)
{
    const QList<ElementRef> elements = movedElements(model, common);
    // One box around all the moved elements decides the step, so the group stops together when its
    // outermost member reaches an edge.
    QRectF bounds;
    for (const PlacedElement &placed : placeElements(model)) {
        if (elements.contains(placed.element))
            bounds |= placed.boxToCanvas.mapRect(placed.boxRect());
    }
    if (bounds.isNull())
        return false;
    const QPointF step(allowedStep(delta.x(), bounds.left(), bounds.right(), canvasSize.width()),
                       allowedStep(delta.y(), bounds.top(), bounds.bottom(), canvasSize.height()));
    // Null only when both axes are blocked; a diagonal step against one edge still slides along
    // the other.
    if (step.isNull())
        return false;
    common.movingWidget(step);
    return true;
}
