// SPDX-License-Identifier: Apache-2.0
// The barcode kind's part in the label screen and canvas.
#include "elements/barcode/BarcodeElementActions.h"
#include "elements/barcode/BarcodeDataInputContainer.h"
#include "elements/barcode/BarcodeFormatMessage.h"
#include "elements/barcode/BarcodePrintCheck.h"
#include "elements/barcode/BarcodeProvider.h"
#include "label/ElementKindActions.h"
#include "label/ElementKindRegistrars.h"
#include "shell/Providers.h"

namespace {

ElementKindActions barcodeActions()
{
    ElementKindActions actions;
    actions.state = []() -> ObservableState & { return Providers::barcodeProvider(); };
    // A barcode its symbology refuses shows a stand-in on the canvas;
    // printed it would pass for the symbol asked for.
    actions.printRefusal = [](const LabelModel &model,
                              const DTexts &texts) -> std::optional<QString> {
        if (const std::optional<UnprintableBarcode> refused = firstUnprintableBarcode(model))
            return unprintableBarcodeMessage(*refused, texts);
        return std::nullopt;
    };
    // A symbol too small to scan prints only when the user says so.
    actions.printWarnings = &barcodesTooSmallToScan;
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

namespace {

[[maybe_unused]] const bool actionsRegistered =
    addElementKindRegistrar(ElementKindPart::Interface, &registerBarcodeElementActions);

} // namespace
