// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "elements/barcode/BarcodeDataCheck.h"

#include <QString>
#include <QStringList>

#include <optional>

class DTexts;
class LabelModel;

// A barcode element that must not print: its symbology refuses its data, and
// what the canvas shows in its place is not the symbol that was asked for.
struct UnprintableBarcode {
    int index = 0; // the element's place among the barcode elements
    QString data;
    BarcodeDataError error;
};

// The first barcode element of the label, in index order, that must not
// print; nothing when every drawn barcode prints.
std::optional<UnprintableBarcode> firstUnprintableBarcode(const LabelModel &model);

// One line for each drawn barcode too small to scan at dotsPerUnit printer
// dots per canvas unit ("Barcode 1 “1234”: Too small to scan: …"), in the
// language of texts; empty when every one scans.
QStringList barcodesTooSmallToScan(const LabelModel &model, const DTexts &texts,
                                   double dotsPerUnit);
