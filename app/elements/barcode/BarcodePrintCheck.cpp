// SPDX-License-Identifier: Apache-2.0
#include "elements/barcode/BarcodePrintCheck.h"

#include "elements/barcode/BarcodeRendering.h"
#include "label/model/LabelModel.h"

std::optional<UnprintableBarcode> firstUnprintableBarcode(const LabelModel &model)
{
    const BarcodeGroup &barcodes = model.barcode;
    if (!barcodes.showBarcodeWidget)
        return std::nullopt;
    for (int i = 0; i < barcodes.barCodes.size(); ++i) {
        const auto rendering = barcodeRendering(barcodes.barEncodingType[i], barcodes.barCodes[i]);
        if (rendering->error)
            return UnprintableBarcode{i, barcodes.barCodes[i], *rendering->error};
    }
    return std::nullopt;
}
