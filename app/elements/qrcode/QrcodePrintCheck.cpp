// SPDX-License-Identifier: Apache-2.0
#include "elements/qrcode/QrcodePrintCheck.h"

#include "elements/qrcode/QrcodeWidgetClass.h"
#include "label/model/LabelModel.h"
#include "shell/DTexts.h"

// Collects the print warnings by measuring a view of each QR code. With showQrcodeWidget false the
// loop never starts, and a code without a measurable size adds no line.
QStringList qrCodesTooSmallToScan(const LabelModel &model, const DTexts &texts, double dotsPerUnit)
{
    QStringList lines;
    const QrcodeGroup &codes = model.qrcode;
    for (int i = 0; codes.showQrcodeWidget && i < codes.size(); ++i) {
        const std::optional<ScanSize> size = qrcodeView(model, i)->scanSize(dotsPerUnit);
        // All three values go into one arg call, so a "%1" inside the code's data is not replaced.
        if (size && !size->isScannable())
            lines.append(texts.qrCodeTooSmall().arg(QString::number(i + 1), codes.qrCodes[i],
                                                    tooSmallToScanText(*size, texts)));
    }
    return lines;
}
