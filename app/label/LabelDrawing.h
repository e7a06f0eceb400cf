// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/ElementView.h"
#include "label/model/ElementKind.h"

#include <QFlags>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

#include <memory>
#include <optional>
#include <vector>

class LabelModel;
class QPainter;

// The label drawing has two layers: the elements, which are what a capture
// and a print contain, and the selection (highlight borders, resize handles),
// which only the canvas on screen shows above them.
enum class LabelLayer { Elements = 0x1, Selection = 0x2 };
Q_DECLARE_FLAGS(LabelLayers, LabelLayer)
Q_DECLARE_OPERATORS_FOR_FLAGS(LabelLayers)

// Space around every element's box, in canvas units.
inline constexpr double kElementMargin = 5.0;
// Edge of the resize handle at the bottom-right corner of a selected element.
inline constexpr double kResizeHandleSize = 20.0;

// One element as the drawing places it on the canvas.
struct PlacedElement {
    ElementRef element;
    std::unique_ptr<ElementView> view;
    // Maps the view's box coordinates to canvas coordinates: the offset, and
    // the turn by minus the stored angle about the centre of the element.
    QTransform boxToCanvas;

    QRectF boxRect() const { return {QPointF(), view->boxSize()}; }
    // The resize handle, in box coordinates.
    QRectF handleRect() const;
};

// Every element that is drawn, bottom first: shapes, tables, barcodes, QR
// codes, images, icons, texts; within a kind in index order. Kinds whose
// present flag is not set are left out.
std::vector<PlacedElement> placeElements(const LabelModel &model);

// Paints the label onto any painter whose coordinates are canvas units: the
// white canvas, then the chosen layers, cut off at the canvas edge. The canvas
// on screen gives the printer's dots per canvas unit, so that barcodes and QR
// codes show the whole-dot modules they print with; without it the painter's
// device is taken for the print.
void drawLabel(QPainter &painter, const LabelModel &model, QSizeF canvasSize,
               LabelLayers layers = LabelLayer::Elements,
               std::optional<double> printDotsPerUnit = std::nullopt);

// What lies under a point of the canvas: the topmost element, or the resize
// handle of the selected element, which lies above every element.
struct ElementHit {
    ElementRef element;
    bool onResizeHandle = false;
    QPointF boxPoint; // the point in the element's box coordinates
    QTransform boxToCanvas;
};
std::optional<ElementHit> elementAt(const LabelModel &model, QSizeF canvasSize,
                                    QPointF canvasPoint);

// The label's elements, without the selection layer, painted straight into a
// picture `pixelWidth` pixels wide with the canvas's proportions, as printed
// or kept as a thumbnail (a barcode its symbology refuses shows only its
// caption). A null image when the canvas or the width is empty or the picture
// cannot be allocated.
QImage renderLabel(const LabelModel &model, QSizeF canvasSize, int pixelWidth);
