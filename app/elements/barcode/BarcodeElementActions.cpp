// SPDX-License-Identifier: Apache-2.0
// The barcode kind's part in the label screen and canvas.
#include "elements/barcode/BarcodeElementActions.h"
#include "elements/barcode/BarcodeDataInputContainer.h"
#include "elements/barcode/BarcodeProvider.h"
#include "label/ElementKindActions.h"
#include "shell/Providers.h"

namespace {

ElementKindActions barcodeActions()
{
    ElementKindActions actions;
    actions.add = [](QWidget *) {
        BarcodeProvider &barcodes = Providers::barcodeProvider();
        barcodes.setShowBarcodeWidget();
        barcodes.generateBarCode();
    };
    actions.remove = [](int i) { Providers::barcodeProvider().deleteBarCode(i); };
    actions.resize = [](int i, QPointF delta) {
        Providers::barcodeProvider().handleResizeGesture(delta, i);
    };
    actions.createPanel = [](QWidget *parent) -> QWidget * {
        return new BarcodeDataInputContainer(parent);
    };
    return actions;
}

} // namespace

void registerBarcodeElementActions()
{
    registerElementKindActions(ElementKind::Barcode, barcodeActions());
}
