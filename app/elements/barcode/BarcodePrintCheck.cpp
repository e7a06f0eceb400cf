// SPDX-License-Identifier: Apache-2.0
#include "elements/barcode/BarcodePrintCheck.h"

#include "elements/barcode/BarcodeRendering.h"
#include "elements/barcode/BarcodeWidgetClass.h"
#include "label/model/LabelModel.h"
#include "shell/DTexts.h"

// Checks the barcodes of a label before printing, once for refused data and once for size. Both
// checks see only drawn barcodes: with showBarcodeWidget off they find nothing. The first stops at
// the first refusal, while the second collects a line for each symbol that is too small.
std::optional<UnprintableBarcode> firstUnprintableBarcode(const LabelModel &model)
{
    const BarcodeGroup &barcodes = model.barcode;
    if (!barcodes.showBarcodeWidget)
        return std::nullopt;
    for (int i = 0; i < barcodes.barCodes.size(); ++i) {
        const auto rendering = barcodeRendering(barcodes.barEncodingType[i], barcodes.barCodes[i],
                                                barcodes.barDataMatrixShape[i]);
        // An error counts even when a fallback symbol exists, as that one is Code 128 and not the
        // requested symbology.
        if (rendering->error)
            return UnprintableBarcode{i, barcodes.barCodes[i], *rendering->error};
    }
    return std::nullopt;
}

QStringList barcodesTooSmallToScan(const LabelModel &model, const DTexts &texts, double dotsPerUnit)
{
    QStringList lines;
    const BarcodeGroup &barcodes = model.barcode;
    for (int i = 0; barcodes.showBarcodeWidget && i < barcodes.size(); ++i) {
        // Refused data has no symbol and so no scan size; such a barcode adds no line here.
        const std::optional<ScanSize> size = barcodeView(model, i)->scanSize(dotsPerUnit);
        if (size && !size->isScannable())
            lines.append(texts.barcodeTooSmall().arg(QString::number(i + 1), barcodes.barCodes[i],
                                                     tooSmallToScanText(*size, texts)));
    }
    return lines;
}
