// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/ElementGroup.h"
#include "label/model/InputHandles.h"
#include "label/model/KindState.h"
#include "label/model/ModelFields.h"

#include <QByteArray>
#include <QPointF>
#include <QString>

// The lists of the icon group (see ModelFields.h); the defaults are those of
// a new element (the picture bytes come from the icon picker). Icons have no
// editing panel.
#define OVRINTA_EMOJI_FIELDS(X)                                                                    \
    X(emojiCodes, emojiCode, QString, QStringLiteral("Icon"), Stored)                              \
    X(emojiCodeOffsets, emojiCodeOffset, QPointF, {}, Stored)                                      \
    X(selectedEmojis, selectedEmoji, QByteArray, {}, Stored)                                       \
    X(emojiCodesContainerRotations, emojiCodesContainerRotation, double, 0.0, Stored)              \
    X(updatedEmojiWidth, updatedEmojiWidth, double, 50.0, Stored)

// The entry and the group's columns further down expand the same field list, so a field is added
// or removed there and the two stay in step.
OVRINTA_ELEMENT_ENTRY(EmojiEntry, OVRINTA_EMOJI_FIELDS);

class EmojiGroup : public ElementGroup<EmojiGroup, EmojiEntry> {
  public:
    OVRINTA_ELEMENT_COLUMNS(OVRINTA_EMOJI_FIELDS)

    bool emojiBorderFlag = false;
    bool showEmojiWidget = false;
    // No element has index -1, so LabelModel::isHighlighted finds no selected icon at the start.
    int selectedEmojiCodeIndex = -1;

    static constexpr KindStateMembers<EmojiGroup> state()
    {
        // The order follows KindStateMembers; two flags swapped would still compile. The nullptr
        // makes LabelModel::panelFlag return null, and clearElements then skips the panel.
        return {&EmojiGroup::emojiBorderFlag, &EmojiGroup::showEmojiWidget, nullptr,
                &EmojiGroup::selectedEmojiCodeIndex};
    }
    static constexpr auto offsetsMember() { return &EmojiGroup::emojiCodeOffsets; }
    static constexpr auto rotationsMember() { return &EmojiGroup::emojiCodesContainerRotations; }
    // The type is spelled out because auto would deduce std::nullptr_t from the return, and
    // focusHandlesOf could not apply that with the member access operator.
    static constexpr ModelColumn<FocusHandleRef> EmojiGroup::*focusHandlesMember()
    {
        return nullptr;
    }
};
