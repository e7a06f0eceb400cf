// SPDX-License-Identifier: Apache-2.0
// The icon kind's core part, registered when the core library loads.
#include "elements/emoji/EmojiWidgetClass.h"
#include "elements/image/ElementPictureDecoding.h"
#include "label/ElementKindRegistrars.h"
#include "records/ElementRecordRules.h"

namespace {

using W = WidgetContainerModelClass;

ElementRecordRules emojiRecordRules()
{
    ElementRecordRules rules;
    rules.bindings = {
        {"emojiCodes", &W::contentData},
        {"emojiCodeOffsets", OffsetColumn{}},
        {"selectedEmojis", &W::selectedEmojiIcons, false, QByteArray()},
        {"emojiCodesContainerRotations", &W::rotation, false, 0.0},
        {"updatedEmojiWidth", &W::widthSize},
    };
    return rules;
}

// The kind's view, the decoder of its pictures and its template rules.
void registerEmojiElementKind()
{
    registerEmojiElementView();
    registerElementPictureDecoding();
    registerElementRecordRules(ElementKind::Emoji, emojiRecordRules());
}

[[maybe_unused]] const bool kindRegistered =
    addElementKindRegistrar(ElementKindPart::Core, &registerEmojiElementKind);

} // namespace
