// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/ElementKind.h"

#include <QPointF>
#include <QRectF>

class LabelModel;

// Where a new element of the kind goes when the user sees `area` of the
// canvas (canvas units): its box centred in the area (its top-left corner
// kept inside it when the box is larger), moved on diagonally by
// kNewElementCascade while an element already drawn is centred there, so a
// new element never lies exactly over the last one.
QPointF newElementPlace(const LabelModel &model, ElementKind kind, const QRectF &area);

inline constexpr double kNewElementCascade = 20.0;
