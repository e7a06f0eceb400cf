// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/BarcodeSymbology.h"
#include "label/model/DataMatrixShape.h"

#include <QList>
#include <QString>

#include <optional>

// One bar of a symbol, in modules from the left edge of the symbol's full
// width (which includes room for the digits EAN and UPC print beside the
// bars).
struct SymbolBar {
    int start = 0;
    int width = 1;
    // Guard bars of EAN and UPC reach this many modules below the others.
    double descent = 0.0;
};

// One piece of the human-readable line: centred on, starting at or ending at
// `x` (in modules), at `relativeSize` of the line's main size.
struct SymbolText {
    enum class Anchor { Centre, Start, End };
    QString text;
    double x = 0.0;
    Anchor anchor = Anchor::Centre;
    double relativeSize = 1.0;
};

// A dark rectangle of a stacked or matrix symbol, in modules from its
// top-left corner.
struct SymbolCell {
    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;
};

struct EncodedBarcode {
    double widthModules = 0.0;
    QList<SymbolBar> bars;
    QList<SymbolText> text;
    // ITF-14: the thickness in modules of the bearer box around the bars and
    // their quiet zones (the box takes part of `widthModules`).
    int bearerModules = 0;
    // Stacked and matrix symbols (PDF417, DataMatrix, Aztec): square modules
    // in a grid `widthModules` wide and `heightModules` high, without bars or
    // text. A PDF417 row is several modules high.
    int heightModules = 0;
    QList<SymbolCell> cells;

    bool isGrid() const { return heightModules > 0; }
};

struct BarcodeEncoding {
    std::optional<EncodedBarcode> symbol;
    QString errorMessage; // the encoder's own message when there is no symbol
};

// Encodes checked input (see checkBarcodeData; never empty) with the
// barcode library. A rectangular DataMatrix takes the smallest rectangle
// that holds the data; other symbologies ignore the shape.
BarcodeEncoding encodeBarcode(BarcodeSymbology symbology, const QString &input,
                              DataMatrixShape shape = DataMatrixShape::Square);
