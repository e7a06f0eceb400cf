// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QPointF>
#include <QSizeF>

class CommonFunctionProvider;
class LabelModel;

// Moves what a drag moves (the collected elements in multi-selection mode,
// else the selected element) by `delta` canvas units, kept inside the label:
// the elements' boxes go no further than the canvas edge, and boxes already
// beyond an edge only move back toward it. Returns whether anything moved.
bool nudgeSelection(LabelModel &model, CommonFunctionProvider &common, QSizeF canvasSize,
                    QPointF delta);
