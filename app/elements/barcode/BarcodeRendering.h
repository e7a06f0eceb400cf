// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "elements/barcode/BarcodeDataCheck.h"
#include "elements/barcode/BarcodeEncoder.h"

#include <QString>

#include <memory>
#include <optional>

// A barcode element's data encoded in its symbology, or why the symbology
// refuses it together with the Code 128 symbol of the same data that the
// error presentation draws (none when Code 128 refuses it too).
struct BarcodeRendering {
    std::optional<EncodedBarcode> symbol;
    std::optional<BarcodeDataError> error;
    std::optional<EncodedBarcode> fallback;
};

// Encodes once per symbology name, datum and shape; later calls with the
// same ones share the result.
std::shared_ptr<const BarcodeRendering>
barcodeRendering(const QString &typeName, const QString &data,
                 DataMatrixShape shape = DataMatrixShape::Square);
