// SPDX-License-Identifier: Apache-2.0
#include "label/CanvasGeometry.h"

namespace {

// Fits a label's proportions into the canvas limits, starting from the full height and falling
// back to the width limit.
constexpr double kCanvasHeight = 700.0;
constexpr double kMaxCanvasWidth = 900.0;

} // namespace

QSizeF canvasSizeFor(int labelWidthMm, int labelHeightMm, double zoom)
{
    if (labelWidthMm <= 0 || labelHeightMm <= 0 || zoom <= 0)
        return {0.0, 0.0};
    const double proportion = static_cast<double>(labelWidthMm) / labelHeightMm;
    const double width = kCanvasHeight * zoom * proportion;
    // A 300 × 100 mm label at zoom 1 would be 2100 wide, so it becomes 900 × 300.
    if (width > kMaxCanvasWidth * zoom)
        return {kMaxCanvasWidth * zoom, kMaxCanvasWidth * zoom / proportion};
    return {width, kCanvasHeight * zoom};
}
