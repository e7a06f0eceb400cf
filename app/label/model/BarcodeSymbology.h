// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>
#include <QStringList>

// The symbologies a barcode element can be drawn in.
enum class BarcodeSymbology {
    Code128,
    UpcA,
    Ean8,
    Ean13,
    Code93,
    Code39,
    Codabar,
    DataMatrix,
    Gs1DataMatrix,
    Gs1_128,
    Pdf417,
    Aztec,
    Itf14,
    UpcE,
};

// The names shown in the panel and stored with the element, in the panel's
// order: "Code128", "UPC-A", "EAN-8", "EAN-13", "Code93", "Code39", "CodeBar",
// "DataMatrix", "GS1 DataMatrix", "GS1-128", "PDF417", "Aztec", "ITF-14",
// "UPC-E".
const QStringList &barcodeTypeNames();
QString barcodeTypeName(BarcodeSymbology symbology);
// The symbology a stored name stands for; any other name is drawn as Code 128.
BarcodeSymbology symbologyForName(const QString &name);
// Linear symbols print their data as a line of text under the bars; stacked
// and matrix symbols (DataMatrix, PDF417, Aztec) have none.
bool hasHumanReadableLine(BarcodeSymbology symbology);
