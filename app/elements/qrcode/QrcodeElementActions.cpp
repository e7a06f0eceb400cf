// SPDX-License-Identifier: Apache-2.0
// The QR code kind's part in the label screen and canvas.
#include "elements/qrcode/QrcodeElementActions.h"
#include "elements/qrcode/QrCodeProvider.h"
#include "elements/qrcode/QrcodeDataInputContainer.h"
#include "elements/qrcode/QrcodePrintCheck.h"
#include "label/ElementKindActions.h"
#include "label/ElementKindRegistrars.h"
#include "shell/Providers.h"

namespace {

ElementKindActions qrcodeActions()
{
    ElementKindActions actions;
    actions.state = []() -> ObservableState & { return Providers::qrCodeProvider(); };
    // A symbol too small to scan prints only when the user says so.
    actions.printWarnings = &qrCodesTooSmallToScan;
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
