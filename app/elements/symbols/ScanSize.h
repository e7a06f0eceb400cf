// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QRectF>
#include <QString>

#include <optional>

class DTexts;
class QPainter;

// How a symbol's modules land on the printer's dots. A symbol prints with
// the most whole dots per module that its box holds; with less than one dot
// per module its bars blur and a reader cannot tell them apart.
struct ScanSize {
    int dotsPerModule = 0;
    // The least width of the element's box, in millimetres of the label
    // (rounded up to a tenth), that gives every module one dot.
    double leastWidthMm = 0.0;

    bool isScannable() const { return dotsPerModule >= 1; }
};

// A symbol `modules` modules across, drawn `symbolLength` canvas units wide
// in a box `boxWidth` units wide, printed at dotsPerUnit dots per unit.
ScanSize scanSize(double modules, double symbolLength, double boxWidth, double dotsPerUnit);

// "Too small to scan: make it at least W mm wide", in the language of texts.
QString tooSmallToScanText(const ScanSize &size, const DTexts &texts);

// Marks a symbol too small to scan on the canvas: a red dashed frame around
// its box and the warning inside it, or under it when the box is too small
// to hold it. Drawn with the selection marks, never in a print.
void paintTooSmallWarning(QPainter &painter, const QRectF &box, const QString &warning);
// The same for a symbol of that size at the print's dots (none: it has no
// modules), when it is too small.
void paintScanWarning(QPainter &painter, const QRectF &box, const std::optional<ScanSize> &size);
