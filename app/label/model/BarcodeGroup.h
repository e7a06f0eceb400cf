#pragma once

#include "label/model/ElementGroup.h"
#include "label/model/InputHandles.h"
#include "label/model/KindState.h"
#include "label/model/ModelColumn.h"

#include <QPointF>
#include <QString>

// The values of one barcode element; the defaults are those of a new element.
struct BarcodeEntry {
    QString barCode = QStringLiteral("1234");
    QPointF barCodeOffset;
    FocusHandleRef brFocusNode = newFocusHandle();
    ContentHolderRef barcodeController = newContentHolder();
    double barCodesContainerRotation = 0.0;
    double updateBarcodeWidth = 100.0;
    double updateBarcodeHeight = 80.0;
    QString barEncodingType = QStringLiteral("Code128");
    bool barTextBold = true;
    bool barTextItalic = false;
    bool barTextUnderline = false;
    bool barTextStrikeThrough = false;
    double barTextFontSize = 25.0;
};

class BarcodeGroup : public ElementGroup<BarcodeGroup, BarcodeEntry> {
  public:
    ModelColumn<QString> barCodes;
    ModelColumn<QPointF> barCodeOffsets;
    ModelColumn<FocusHandleRef> brFocusNodes;
    ModelColumn<ContentHolderRef> barcodeControllers;
    ModelColumn<double> barCodesContainerRotations;
    ModelColumn<double> updateBarcodeWidth;
    ModelColumn<double> updateBarcodeHeight;
    ModelColumn<QString> barEncodingType;
    ModelColumn<bool> barTextBold;
    ModelColumn<bool> barTextItalic;
    ModelColumn<bool> barTextUnderline;
    ModelColumn<bool> barTextStrikeThrough;
    ModelColumn<double> barTextFontSize;

    bool barcodeBorderFlag = false;
    bool showBarcodeWidget = false;
    bool showBarcodeDataInput = false;
    int selectedBarCodeIndex = -1;

    static constexpr KindStateMembers<BarcodeGroup> state()
    {
        return {&BarcodeGroup::barcodeBorderFlag, &BarcodeGroup::showBarcodeWidget,
                &BarcodeGroup::showBarcodeDataInput, &BarcodeGroup::selectedBarCodeIndex};
    }
    static constexpr auto offsetsMember() { return &BarcodeGroup::barCodeOffsets; }
    static constexpr auto rotationsMember() { return &BarcodeGroup::barCodesContainerRotations; }

    template <class Self, class Visit> static void visitColumns(Self &group, Visit &&visit)
    {
        visit(group.barCodes, &BarcodeEntry::barCode);
        visit(group.barCodeOffsets, &BarcodeEntry::barCodeOffset);
        visit(group.brFocusNodes, &BarcodeEntry::brFocusNode);
        visit(group.barcodeControllers, &BarcodeEntry::barcodeController);
        visit(group.barCodesContainerRotations, &BarcodeEntry::barCodesContainerRotation);
        visit(group.updateBarcodeWidth, &BarcodeEntry::updateBarcodeWidth);
        visit(group.updateBarcodeHeight, &BarcodeEntry::updateBarcodeHeight);
        visit(group.barEncodingType, &BarcodeEntry::barEncodingType);
        visit(group.barTextBold, &BarcodeEntry::barTextBold);
        visit(group.barTextItalic, &BarcodeEntry::barTextItalic);
        visit(group.barTextUnderline, &BarcodeEntry::barTextUnderline);
        visit(group.barTextStrikeThrough, &BarcodeEntry::barTextStrikeThrough);
        visit(group.barTextFontSize, &BarcodeEntry::barTextFontSize);
    }
};
