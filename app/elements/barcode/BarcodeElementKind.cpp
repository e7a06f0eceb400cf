// SPDX-License-Identifier: Apache-2.0
// The barcode kind's core part, registered when the core library loads.
#include "elements/barcode/BarcodeWidgetClass.h"
#include "label/ElementKindRegistrars.h"
#include "records/ElementRecordRules.h"

namespace {

using W = WidgetContainerModelClass;

// Ties the barcode kind into the element registries: a table binds record names to the members of
// the container class that hold their values, and the registrar at the end installs the view and
// then these rules. The offsets use a column type of their own instead of a member pointer.
ElementRecordRules barcodeRecordRules()
{
    ElementRecordRules rules;
    rules.bindings = {
        {"barCodes", &W::contentData},
        {"barCodeOffsets", OffsetColumn{}},
        {"barCodesContainerRotations", &W::rotation, false, 0.0},
        {"updateBarcodeWidth", &W::widthSize},
        {"updateBarcodeHeight", &W::height, false, 0.0},
        {"barEncodingType", &W::barEncodingType, true},
        {"barTextBold", &W::isBold},
        {"barTextItalic", &W::isItalic},
        {"barTextUnderline", &W::isUnderline},
        {"barTextStrikeThrough", &W::isTextStrikeThrough},
        {"barTextFontSize", &W::fontSize, true},
        {"barShowText", &W::showText, false, true},
        {"barDataMatrixShape", &W::dataMatrixShape},
    };
    return rules;
}

// The kind's view and its template rules.
void registerBarcodeElementKind()
{
    registerBarcodeElementView();
    registerElementRecordRules(ElementKind::Barcode, barcodeRecordRules());
}

// Only the initialiser matters: it hands over the registrar during static initialisation, and
// nothing reads the variable afterwards.
[[maybe_unused]] const bool kindRegistered =
    addElementKindRegistrar(ElementKindPart::Core, &registerBarcodeElementKind);

} // namespace
