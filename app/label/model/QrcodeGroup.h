#pragma once

#include "label/model/ElementGroup.h"
#include "label/model/InputHandles.h"
#include "label/model/KindState.h"
#include "label/model/ModelColumn.h"

#include <QPointF>
#include <QString>

// The values of one QR code element; the defaults are those of a new element.
// QR codes are never turned, so the kind has no rotation list.
struct QrcodeEntry {
    QString qrCode = QStringLiteral("5678");
    QPointF qrCodeOffset;
    FocusHandleRef qrFocusNode = newFocusHandle();
    ContentHolderRef qrcodeController = newContentHolder();
    double updateQrcodeSize = 100.0;
};

class QrcodeGroup : public ElementGroup<QrcodeGroup, QrcodeEntry> {
  public:
    ModelColumn<QString> qrCodes;
    ModelColumn<QPointF> qrCodeOffsets;
    ModelColumn<FocusHandleRef> qrFocusNodes;
    ModelColumn<ContentHolderRef> qrcodeControllers;
    ModelColumn<double> updateQrcodeSize;

    bool qrcodeBorderFlag = false;
    bool showQrcodeWidget = false;
    bool showQrcodeDataInput = false;
    int selectedQrCodeIndex = -1;

    static constexpr KindStateMembers<QrcodeGroup> state()
    {
        return {&QrcodeGroup::qrcodeBorderFlag, &QrcodeGroup::showQrcodeWidget,
                &QrcodeGroup::showQrcodeDataInput, &QrcodeGroup::selectedQrCodeIndex};
    }
    static constexpr auto offsetsMember() { return &QrcodeGroup::qrCodeOffsets; }
    static constexpr ModelColumn<double> QrcodeGroup::*rotationsMember() { return nullptr; }

    template <class Self, class Visit> static void visitColumns(Self &group, Visit &&visit)
    {
        visit(group.qrCodes, &QrcodeEntry::qrCode);
        visit(group.qrCodeOffsets, &QrcodeEntry::qrCodeOffset);
        visit(group.qrFocusNodes, &QrcodeEntry::qrFocusNode);
        visit(group.qrcodeControllers, &QrcodeEntry::qrcodeController);
        visit(group.updateQrcodeSize, &QrcodeEntry::updateQrcodeSize);
    }
};
