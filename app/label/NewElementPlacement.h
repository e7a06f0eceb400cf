// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/ElementKind.h"

#include <QPointF>
#include <QRectF>

class LabelModel;

// Where a new element of the kind goes when the user sees `area` of the
// canvas (canvas units): its box centred in the area (its top-left corner
// kept inside it when the box is larger), moved on diagonally by steps of
// kNewElementCascade while its centre would lie on an element already drawn,
// so that it does not cover the elements added before it. Where every place
// within the area is on an element, the one farthest from the others' centres.
QPointF newElementPlace(const LabelModel &model, ElementKind kind, const QRectF &area);

inline constexpr double kNewElementCascade = 30.0;
