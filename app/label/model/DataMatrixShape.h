// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/BarcodeSymbology.h"

#include <QString>
#include <QStringList>

#include <optional>

// The outline of a DataMatrix symbol: square, or a rectangle wider than high
// (for a narrow label).
enum class DataMatrixShape { Square, Rectangular };

// The names stored with the element: "square", "rectangular".
const QStringList &dataMatrixShapeNames();
QString dataMatrixShapeName(DataMatrixShape shape);
// Nothing for a name that is not one of the two.
std::optional<DataMatrixShape> dataMatrixShapeForName(const QString &name);

// DataMatrix and GS1 DataMatrix; the shape means nothing to the others.
bool hasDataMatrixShape(BarcodeSymbology symbology);
