// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/ElementGroup.h"
#include "label/model/InputHandles.h"
#include "label/model/KindState.h"
#include "label/model/ModelFields.h"
#include "label/model/TextAlignment.h"

#include <QPointF>
#include <QString>

// The lists of the text group (see ModelFields.h); the defaults are those of
// a new element. The four align flags are the states of the panel's toggles.
#define OVRINTA_TEXT_FIELDS(X)                                                                     \
    X(textCodes, textCode, QString, {}, Stored)                                                    \
    X(textCodeOffsets, textCodeOffset, QPointF, {}, Stored)                                        \
    X(textFocusNodes, textFocusNode, FocusHandleRef, newFocusHandle(), Interface)                  \
    X(textControllers, textController, ContentHolderRef, newContentHolder(), Interface)            \
    X(textContainerRotations, textContainerRotation, double, 0.0, Stored)                          \
    X(updateTextBold, updateTextBold, bool, false, Stored)                                         \
    X(updateTextItalic, updateTextItalic, bool, false, Stored)                                     \
    X(updateTextUnderline, updateTextUnderline, bool, false, Stored)                               \
    X(updateTextStrikeThrough, updateTextStrikeThrough, bool, false, Stored)                       \
    X(updateTextAlignment, updateTextAlignment, TextAlignment, TextAlignment::Left, Stored)        \
    X(alignLeft, alignLeft, bool, true, Interface)                                                 \
    X(alignCenter, alignCenter, bool, false, Interface)                                            \
    X(alignRight, alignRight, bool, false, Interface)                                              \
    X(alignStraight, alignStraight, bool, false, Interface)                                        \
    X(updateTextFontSize, updateTextFontSize, double, 25.0, Stored)                                \
    X(updateTextWidthSize, updateTextWidthSize, double, 200.0, Stored)

// Holds the text elements as parallel lists, where one index picks out the content, position,
// style and interface handles of one element. The entry struct and the columns grow from the same
// field list, and the visitors pair each column with its entry field. The flags and the selected
// index describe the kind as a whole, so they are plain members that the visitors do not report.
// Shared code finds them through state(), and the offset, rotation and focus lists through the
// other static functions.
OVRINTA_ELEMENT_ENTRY(TextEntry, OVRINTA_TEXT_FIELDS);

// TextEntry has to be declared before this class because it is an argument of the base template.
// Its initialisers run for each entry constructed, so newFocusHandle() and newContentHolder() are
// called anew for every default entry.
class TextGroup : public ElementGroup<TextGroup, TextEntry> {
  public:
    OVRINTA_ELEMENT_COLUMNS(OVRINTA_TEXT_FIELDS)

    bool textBorderFlag = false;
    bool showTextEditingWidget = false;
    bool showTextDataInput = false;
    // -1 lies outside every column, whatever its length.
    int selectedTextCodeIndex = -1;

    static constexpr KindStateMembers<TextGroup> state()
    {
        // Position decides which flag is which; all three are bool members, so a wrong order would
        // go unnoticed by the compiler.
        return {&TextGroup::textBorderFlag, &TextGroup::showTextEditingWidget,
                &TextGroup::showTextDataInput, &TextGroup::selectedTextCodeIndex};
    }
    static constexpr auto offsetsMember() { return &TextGroup::textCodeOffsets; }
    // Unlike QR codes and tables, texts have a rotation list, so this pointer is not null.
    static constexpr auto rotationsMember() { return &TextGroup::textContainerRotations; }
    static constexpr auto focusHandlesMember() { return &TextGroup::textFocusNodes; }
};
