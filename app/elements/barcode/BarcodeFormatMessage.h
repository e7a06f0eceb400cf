// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "elements/barcode/BarcodeDataCheck.h"
#include "elements/barcode/BarcodePrintCheck.h"

#include <QString>

class DTexts;

// The title of the toast that reports data a symbology refuses.
inline const QString kFormatExceptionTitle = QStringLiteral("Format Exception");

// Why the symbology refuses the data, in the language of `texts`.
QString barcodeFormatMessage(const BarcodeDataError &error, const DTexts &texts);

// Why a label does not print: which barcode element, its symbology and why
// the symbology refuses its data, in the language of `texts`.
QString unprintableBarcodeMessage(const UnprintableBarcode &barcode, const DTexts &texts);
