// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/BarcodeSymbology.h"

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

struct EncodedBarcode {
    double widthModules = 0.0;
    QList<SymbolBar> bars;
    QList<SymbolText> text;
};

struct BarcodeEncoding {
    std::optional<EncodedBarcode> symbol;
    QString errorMessage; // the encoder's own message when there is no symbol
};

// Encodes checked input (see checkBarcodeData; never empty) with the
// barcode library.
BarcodeEncoding encodeBarcode(BarcodeSymbology symbology, const QString &input);
