// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QSizeF>

// The canvas size in canvas units for a label of the given size in
// millimetres at the given zoom: 700 × zoom high and as wide as the label's
// proportions ask, but never wider than 900 × zoom — a wider label keeps its
// proportions and gets lower instead. Empty for a label without a positive
// width and height.
QSizeF canvasSizeFor(int labelWidthMm, int labelHeightMm, double zoom);
