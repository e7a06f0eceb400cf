// SPDX-License-Identifier: Apache-2.0
// The text kind's core part, registered when the core library loads.
#include "elements/text/TextWidgetClass.h"
#include "label/ElementKindRegistrars.h"
#include "records/ElementRecordRules.h"

namespace {

using W = WidgetContainerModelClass;

// Supplies the text kind's core part: the view that draws it and the rules that bind label model
// columns, by name, to fields of the record class. The initialiser at the end hands
// registerTextElementKind to addElementKindRegistrar; the view and the rules are registered once
// that function is called.
ElementRecordRules textRecordRules()
{
    ElementRecordRules rules;
    rules.bindings = {
        {"textCodes", &W::contentData},
        {"textCodeOffsets", OffsetColumn{}},
        {"textContainerRotations", &W::rotation, false, 0.0},
        {"updateTextBold", &W::isBold},
        {"updateTextItalic", &W::isItalic},
        {"updateTextUnderline", &W::isUnderline},
        {"updateTextStrikeThrough", &W::isTextStrikeThrough},
        {"updateTextAlignment", &W::alignment},
        {"updateTextFontSize", &W::fontSize, true},
        {"updateTextWidthSize", &W::widthSize},
    };
    return rules;
}

// The kind's view and its template rules.
void registerTextElementKind()
{
    registerTextElementView();
    registerElementRecordRules(ElementKind::Text, textRecordRules());
}

// The value is never read; the constant exists for the call in its initialiser.
[[maybe_unused]] const bool kindRegistered =
    addElementKindRegistrar(ElementKindPart::Core, &registerTextElementKind);

} // namespace
