// SPDX-License-Identifier: Apache-2.0
// The QR code kind's part in the label screen and canvas.
#include "elements/qrcode/QrcodeElementActions.h"
#include "elements/qrcode/QrCodeProvider.h"
#include "elements/qrcode/QrcodeDataInputContainer.h"
#include "elements/qrcode/QrcodeWidgetClass.h"
#include "label/ElementKindActions.h"
#include "label/ElementKindRegistrars.h"
#include "label/model/LabelModel.h"
#include "shell/DTexts.h"
#include "shell/Providers.h"

namespace {

ElementKindActions qrcodeActions()
{
    ElementKindActions actions;
    actions.state = []() -> ObservableState & { return Providers::qrCodeProvider(); };
    actions.printWarnings = [](const LabelModel &model, const DTexts &texts, double dotsPerUnit) {
        QStringList warnings;
        const QrcodeGroup &codes = model.qrcode;
        for (int i = 0; codes.showQrcodeWidget && i < codes.size(); ++i) {
            const std::optional<ScanSize> size = qrcodeView(model, i)->scanSize(dotsPerUnit);
            if (size && !size->isScannable())
                warnings.append(texts.qrCodeTooSmall().arg(QString::number(i + 1), codes.qrCodes[i],
                                                           tooSmallToScanText(*size, texts)));
        }
        return warnings;
    };
    actions.add = [](QWidget *) {
        QrCodeProvider &codes = Providers::qrCodeProvider();
        codes.setShowQrcodeWidget();
        codes.generateQRCode();
    };
    actions.remove = [](int i) { Providers::qrCodeProvider().deleteQRCode(i); };
    actions.resize = [](int i, QPointF delta) {
        Providers::qrCodeProvider().handleResizeGesture(delta, i);
    };
    actions.createPanel = [](QWidget *parent) -> QWidget * {
        return new QrcodeDataInputContainer(parent);
    };
    return actions;
}

} // namespace

void registerQrcodeElementActions()
{
    registerElementKindActions(ElementKind::Qrcode, qrcodeActions());
}

namespace {

[[maybe_unused]] const bool actionsRegistered =
    addElementKindRegistrar(ElementKindPart::Interface, &registerQrcodeElementActions);

} // namespace
