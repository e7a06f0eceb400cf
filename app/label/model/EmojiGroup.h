#pragma once

#include "label/model/ElementGroup.h"
#include "label/model/KindState.h"
#include "label/model/ModelColumn.h"

#include <QByteArray>
#include <QPointF>
#include <QString>

// The values of one icon element; the defaults are those of a new element
// (the picture bytes come from the icon picker). Icons have no editing panel.
struct EmojiEntry {
    QString emojiCode = QStringLiteral("Icon");
    QPointF emojiCodeOffset;
    QByteArray selectedEmoji;
    double emojiCodesContainerRotation = 0.0;
    double updatedEmojiWidth = 50.0;
};

class EmojiGroup : public ElementGroup<EmojiGroup, EmojiEntry> {
  public:
    ModelColumn<QString> emojiCodes;
    ModelColumn<QPointF> emojiCodeOffsets;
    ModelColumn<QByteArray> selectedEmojis;
    ModelColumn<double> emojiCodesContainerRotations;
    ModelColumn<double> updatedEmojiWidth;

    bool emojiBorderFlag = false;
    bool showEmojiWidget = false;
    int selectedEmojiCodeIndex = -1;

    static constexpr KindStateMembers<EmojiGroup> state()
    {
        return {&EmojiGroup::emojiBorderFlag, &EmojiGroup::showEmojiWidget, nullptr,
                &EmojiGroup::selectedEmojiCodeIndex};
    }
    static constexpr auto offsetsMember() { return &EmojiGroup::emojiCodeOffsets; }
    static constexpr auto rotationsMember() { return &EmojiGroup::emojiCodesContainerRotations; }

    template <class Self, class Visit> static void visitColumns(Self &group, Visit &&visit)
    {
        visit(group.emojiCodes, &EmojiEntry::emojiCode);
        visit(group.emojiCodeOffsets, &EmojiEntry::emojiCodeOffset);
        visit(group.selectedEmojis, &EmojiEntry::selectedEmoji);
        visit(group.emojiCodesContainerRotations, &EmojiEntry::emojiCodesContainerRotation);
        visit(group.updatedEmojiWidth, &EmojiEntry::updatedEmojiWidth);
    }
};
