// SPDX-License-Identifier: Apache-2.0
#include "label/NewElementPlacement.h"

#include "label/ElementView.h"
#include "label/LabelDrawing.h"
#include "label/model/LabelModel.h"

#include <QLineF>
#include <QList>

#include <algorithm>
#include <limits>

namespace {

// The box of a new element of the kind, margins included: a label holding
// just that element, as its view measures it.
QSizeF newElementSize(ElementKind kind)
{
    LabelModel alone;
    alone.visitGroup(kind, [](auto &group) { group.append({}); });
    // A new image's box is drawn only once it has a picture; measured here
    // as one without a file, an empty box of the same size.
    if (kind == ElementKind::Image)
        alone.image.imageCodes[0] = QString();
    const ElementViewBuilder build = elementViewBuilder(kind);
    const auto view = build ? build(alone, 0) : nullptr;
    const QSizeF box = view ? view->boxSize() : QSizeF();
    return box + QSizeF(2 * kElementMargin, 2 * kElementMargin);
}

} // namespace

QPointF newElementPlace(const LabelModel &model, ElementKind kind, const QRectF &area)
{
    const QSizeF size = newElementSize(kind);
    const QPointF half(size.width() / 2, size.height() / 2);
    const QPointF start(std::max(area.left(), area.center().x() - half.x()),
                        std::max(area.top(), area.center().y() - half.y()));

    QList<QRectF> boxes;
    for (const PlacedElement &placed : placeElements(model))
        boxes.append(placed.boxToCanvas.mapRect(placed.boxRect()));
    const auto onAnElement = [&boxes](QPointF centre) {
        return std::any_of(boxes.cbegin(), boxes.cend(),
                           [centre](const QRectF &box) { return box.contains(centre); });
    };
    const auto clearance = [&boxes](QPointF centre) {
        double nearest = std::numeric_limits<double>::max();
        for (const QRectF &box : std::as_const(boxes))
            nearest = std::min(nearest, QLineF(centre, box.center()).length());
        return nearest;
    };

    QPointF best = start;
    double bestClearance = -1.0;
    for (int step = 0;; ++step) {
        const QPointF place = start + step * QPointF(kNewElementCascade, kNewElementCascade);
        const QPointF centre = place + half;
        if (step > 0 && !area.contains(centre))
            break;
        if (!onAnElement(centre))
            return place;
        if (const double away = clearance(centre); away > bestClearance) {
            best = place;
            bestClearance = away;
        }
    }
    return best;
}
