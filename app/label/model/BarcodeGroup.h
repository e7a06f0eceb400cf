// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/DataMatrixShape.h"
#include "label/model/ElementGroup.h"
#include "label/model/InputHandles.h"
#include "label/model/KindState.h"
#include "label/model/ModelFields.h"

#include <QPointF>
#include <QString>

// The lists of the barcode group (see ModelFields.h); the defaults are those
// of a new element.
#define OVRINTA_BARCODE_FIELDS(X)                                                                  \
    X(barCodes, barCode, QString, QStringLiteral("1234"), Stored)                                  \
    X(barCodeOffsets, barCodeOffset, QPointF, {}, Stored)                                          \
    X(brFocusNodes, brFocusNode, FocusHandleRef, newFocusHandle(), Interface)                      \
    X(barcodeControllers, barcodeController, ContentHolderRef, newContentHolder(), Interface)      \
    X(barCodesContainerRotations, barCodesContainerRotation, double, 0.0, Stored)                  \
    X(updateBarcodeWidth, updateBarcodeWidth, double, 100.0, Stored)                               \
    X(updateBarcodeHeight, updateBarcodeHeight, double, 80.0, Stored)                              \
    X(barEncodingType, barEncodingType, QString, QStringLiteral("Code128"), Stored)                \
    X(barTextBold, barTextBold, bool, true, Stored)                                                \
    X(barTextItalic, barTextItalic, bool, false, Stored)                                           \
    X(barTextUnderline, barTextUnderline, bool, false, Stored)                                     \
    X(barTextStrikeThrough, barTextStrikeThrough, bool, false, Stored)                             \
    X(barTextFontSize, barTextFontSize, double, 25.0, Stored)                                      \
    X(barShowText, barShowText, bool, true, Stored)                                                \
    X(barDataMatrixShape, barDataMatrixShape, DataMatrixShape, DataMatrixShape::Square, Stored)

// The entry and the columns below come from the same field list, so a row added there reaches
// both. A default entry holds "1234" as Code128, 100 wide and 80 high.
OVRINTA_ELEMENT_ENTRY(BarcodeEntry, OVRINTA_BARCODE_FIELDS);

// Passes itself to the base, which finds the lists through this class's visitColumns at compile
// time, without virtual calls.
class BarcodeGroup : public ElementGroup<BarcodeGroup, BarcodeEntry> {
  public:
    OVRINTA_ELEMENT_COLUMNS(OVRINTA_BARCODE_FIELDS)

    bool barcodeBorderFlag = false;
    // These members are single values for the whole group, not lists, so the base's append,
    // removeAt and clear leave them alone.
    bool showBarcodeWidget = false;
    bool showBarcodeDataInput = false;
    // -1 means no barcode; isValidIndex() rejects it. Removing an element does not adjust this
    // index, so the caller has to.
    int selectedBarCodeIndex = -1;

    // Gives member pointers, so shared code can reach the state under one name although each group
    // names its members differently. The three flags have the same type: swapping two of them
    // still compiles but mixes up their roles.
    static constexpr KindStateMembers<BarcodeGroup> state()
    {
        return {&BarcodeGroup::barcodeBorderFlag, &BarcodeGroup::showBarcodeWidget,
                &BarcodeGroup::showBarcodeDataInput, &BarcodeGroup::selectedBarCodeIndex};
    }
    // The offset, rotation and focus lists are exposed the same way, as pointers to be applied to
    // a group object.
    static constexpr auto offsetsMember() { return &BarcodeGroup::barCodeOffsets; }
    static constexpr auto rotationsMember() { return &BarcodeGroup::barCodesContainerRotations; }
    static constexpr auto focusHandlesMember() { return &BarcodeGroup::brFocusNodes; }
};
