// SPDX-License-Identifier: Apache-2.0
// The QR code kind's core part, registered when the core library loads.
#include "elements/qrcode/QrcodeWidgetClass.h"
#include "label/ElementKindRegistrars.h"
#include "records/ElementRecordRules.h"

namespace {

using W = WidgetContainerModelClass;

ElementRecordRules qrcodeRecordRules()
{
    ElementRecordRules rules;
    rules.bindings = {
        {"qrCodes", &W::contentData},
        {"qrCodeOffsets", OffsetColumn{}},
        {"updateQrcodeSize", &W::widthSize},
        {"qrErrorLevel", &W::qrErrorLevel},
    };
    return rules;
}

// The kind's view and its template rules.
void registerQrcodeElementKind()
{
    registerQrcodeElementView();
    registerElementRecordRules(ElementKind::Qrcode, qrcodeRecordRules());
}

[[maybe_unused]] const bool kindRegistered =
    addElementKindRegistrar(ElementKindPart::Core, &registerQrcodeElementKind);

} // namespace
