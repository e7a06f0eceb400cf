// SPDX-License-Identifier: Apache-2.0
#include "label/model/DataMatrixShape.h"

// Converts DataMatrix shapes to and from their stored names, using the enum's number as the
// position in one shared list. Square is 0 and "square" comes first, so the enum and the list must
// keep the same order.
const QStringList &dataMatrixShapeNames()
{
    static const QStringList names = {QStringLiteral("square"), QStringLiteral("rectangular")};
    return names;
}

QString dataMatrixShapeName(DataMatrixShape shape)
{
    return dataMatrixShapeNames().at(static_cast<int>(shape));
}

std::optional<DataMatrixShape> dataMatrixShapeForName(const QString &name)
{
    const qsizetype position = dataMatrixShapeNames().indexOf(name);
    if (position < 0)
        return std::nullopt;
    return static_cast<DataMatrixShape>(position);
}

bool hasDataMatrixShape(BarcodeSymbology symbology)
{
    return symbology == BarcodeSymbology::DataMatrix ||
           symbology == BarcodeSymbology::Gs1DataMatrix;
}
