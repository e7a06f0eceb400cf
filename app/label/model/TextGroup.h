#pragma once

#include "label/model/ElementGroup.h"
#include "label/model/InputHandles.h"
#include "label/model/KindState.h"
#include "label/model/ModelColumn.h"
#include "label/model/TextAlignment.h"

#include <QPointF>
#include <QString>

// The values of one text element; the defaults are those of a new element.
struct TextEntry {
    QString textCode;
    QPointF textCodeOffset;
    FocusHandleRef textFocusNode = newFocusHandle();
    ContentHolderRef textController = newContentHolder();
    double textContainerRotation = 0.0;
    bool updateTextBold = false;
    bool updateTextItalic = false;
    bool updateTextUnderline = false;
    bool updateTextStrikeThrough = false;
    TextAlignment updateTextAlignment = TextAlignment::Left;
    bool alignLeft = true;
    bool alignCenter = false;
    bool alignRight = false;
    bool alignStraight = false;
    double updateTextFontSize = 25.0;
    double updateTextWidthSize = 200.0;
};

class TextGroup : public ElementGroup<TextGroup, TextEntry> {
  public:
    ModelColumn<QString> textCodes;
    ModelColumn<QPointF> textCodeOffsets;
    ModelColumn<FocusHandleRef> textFocusNodes;
    ModelColumn<ContentHolderRef> textControllers;
    ModelColumn<double> textContainerRotations;
    ModelColumn<bool> updateTextBold;
    ModelColumn<bool> updateTextItalic;
    ModelColumn<bool> updateTextUnderline;
    ModelColumn<bool> updateTextStrikeThrough;
    ModelColumn<TextAlignment> updateTextAlignment;
    ModelColumn<bool> alignLeft;
    ModelColumn<bool> alignCenter;
    ModelColumn<bool> alignRight;
    ModelColumn<bool> alignStraight;
    ModelColumn<double> updateTextFontSize;
    ModelColumn<double> updateTextWidthSize;

    bool textBorderFlag = false;
    bool showTextEditingWidget = false;
    bool showTextDataInput = false;
    int selectedTextCodeIndex = -1;

    static constexpr KindStateMembers<TextGroup> state()
    {
        return {&TextGroup::textBorderFlag, &TextGroup::showTextEditingWidget,
                &TextGroup::showTextDataInput, &TextGroup::selectedTextCodeIndex};
    }
    static constexpr auto offsetsMember() { return &TextGroup::textCodeOffsets; }
    static constexpr auto rotationsMember() { return &TextGroup::textContainerRotations; }

    template <class Self, class Visit> static void visitColumns(Self &group, Visit &&visit)
    {
        visit(group.textCodes, &TextEntry::textCode);
        visit(group.textCodeOffsets, &TextEntry::textCodeOffset);
        visit(group.textFocusNodes, &TextEntry::textFocusNode);
        visit(group.textControllers, &TextEntry::textController);
        visit(group.textContainerRotations, &TextEntry::textContainerRotation);
        visit(group.updateTextBold, &TextEntry::updateTextBold);
        visit(group.updateTextItalic, &TextEntry::updateTextItalic);
        visit(group.updateTextUnderline, &TextEntry::updateTextUnderline);
        visit(group.updateTextStrikeThrough, &TextEntry::updateTextStrikeThrough);
        visit(group.updateTextAlignment, &TextEntry::updateTextAlignment);
        visit(group.alignLeft, &TextEntry::alignLeft);
        visit(group.alignCenter, &TextEntry::alignCenter);
        visit(group.alignRight, &TextEntry::alignRight);
        visit(group.alignStraight, &TextEntry::alignStraight);
        visit(group.updateTextFontSize, &TextEntry::updateTextFontSize);
        visit(group.updateTextWidthSize, &TextEntry::updateTextWidthSize);
    }
};
