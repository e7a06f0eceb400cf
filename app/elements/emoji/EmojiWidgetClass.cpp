// SPDX-License-Identifier: Apache-2.0
#include "elements/emoji/EmojiWidgetClass.h"

#include "label/model/LabelModel.h"

// Draws icon elements: the registered builder looks up element i in the model, gets its decoded
// picture and passes it with the stored edge to the shared picture view.
EmojiWidgetClass::EmojiWidgetClass(ElementPicture picture, double edge)
    : PictureElementView(std::move(picture), edge, 0.0)
{
}

std::unique_ptr<ElementView> emojiWidgetDataModel(const LabelModel &model, int i)
{
    const EmojiGroup &icons = model.emoji;
    // An index outside the group gives no view.
    if (!icons.isValidIndex(i))
        return nullptr;
    return std::make_unique<EmojiWidgetClass>(elementPictureFromBytes(icons.selectedEmojis[i]),
                                              icons.updatedEmojiWidth[i]);
}

void registerEmojiElementView()
{
    registerElementViewBuilder(ElementKind::Emoji, &emojiWidgetDataModel);
}
