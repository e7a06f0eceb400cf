// SPDX-License-Identifier: Apache-2.0
#include "label/NewElementPlacement.h"

#include "label/ElementView.h"
#include "label/LabelDrawing.h"
#include "label/model/LabelModel.h"

#include <QList>

#include <algorithm>
#include <cmath>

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
    QPointF place(std::max(area.left(), area.center().x() - size.width() / 2),
                  std::max(area.top(), area.center().y() - size.height() / 2));

    // What marks a place as taken: an element's top-left corner, or the
    // centre of its box as drawn (elements of other sizes centred there).
    QList<QPointF> corners;
    QList<QPointF> centres;
    for (const PlacedElement &placed : placeElements(model)) {
        corners.append(model.offsets(placed.element.kind)[placed.element.index]);
        centres.append(placed.boxToCanvas.map(placed.boxRect().center()));
    }
    const auto near = [](const QList<QPointF> &points, QPointF point) {
        return std::any_of(points.cbegin(), points.cend(), [point](QPointF other) {
            return std::abs(other.x() - point.x()) < kNewElementCascade / 2 &&
                   std::abs(other.y() - point.y()) < kNewElementCascade / 2;
        });
    };
    const QPointF half(size.width() / 2, size.height() / 2);
    // As many steps as there are elements is always enough.
    for (qsizetype step = 0;
         step < centres.size() && (near(corners, place) || near(centres, place + half)); ++step)
        place += QPointF(kNewElementCascade, kNewElementCascade);
    return place;
}
