// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "elements/barcode/BarcodeDataCheck.h"

#include <QString>

class DTexts;

// The title of the toast that reports data a symbology refuses.
inline const QString kFormatExceptionTitle = QStringLiteral("Format Exception");

// Why the symbology refuses the data, in the language of `texts`.
QString barcodeFormatMessage(const BarcodeDataError &error, const DTexts &texts);
