// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/ElementGroup.h"
#include "label/model/InputHandles.h"
#include "label/model/KindState.h"
#include "label/model/ModelFields.h"
#include "label/model/QrErrorLevel.h"

#include <QPointF>
#include <QString>

// The lists of the QR code group (see ModelFields.h); the defaults are those
// of a new element. QR codes are never turned, so the kind has no rotation list.
#define OVRINTA_QRCODE_FIELDS(X)                                                                   \
    X(qrCodes, qrCode, QString, QStringLiteral("5678"), Stored)                                    \
    X(qrCodeOffsets, qrCodeOffset, QPointF, {}, Stored)                                            \
    X(qrFocusNodes, qrFocusNode, FocusHandleRef, newFocusHandle(), Interface)                      \
    X(qrcodeControllers, qrcodeController, ContentHolderRef, newContentHolder(), Interface)        \
    X(updateQrcodeSize, updateQrcodeSize, double, 100.0, Stored)                                   \
    X(qrErrorLevel, qrErrorLevel, QrErrorLevel, QrErrorLevel::L, Stored)

// Holds the QR code elements as parallel lists, one position per element, next to the interface
// state of the kind as a whole. The field list yields both the entry struct, whose initialisers
// describe a new element, and the group's columns with their visitors. The static functions return
// member pointers, so code shared by the kinds can reach this group's flags and lists without
// knowing their names.
OVRINTA_ELEMENT_ENTRY(QrcodeEntry, OVRINTA_QRCODE_FIELDS);

class QrcodeGroup : public ElementGroup<QrcodeGroup, QrcodeEntry> {
  public:
    OVRINTA_ELEMENT_COLUMNS(OVRINTA_QRCODE_FIELDS)

    bool qrcodeBorderFlag = false;
    bool showQrcodeWidget = false;
    bool showQrcodeDataInput = false;
    // -1 is no valid index in a column.
    int selectedQrCodeIndex = -1;

    static constexpr KindStateMembers<QrcodeGroup> state()
    {
        // The first three members are all bool, so swapping them would still compile.
        return {&QrcodeGroup::qrcodeBorderFlag, &QrcodeGroup::showQrcodeWidget,
                &QrcodeGroup::showQrcodeDataInput, &QrcodeGroup::selectedQrCodeIndex};
    }
    static constexpr auto offsetsMember() { return &QrcodeGroup::qrCodeOffsets; }
    // The type is written out because auto would deduce nullptr_t instead of a pointer to a
    // column.
    static constexpr ModelColumn<double> QrcodeGroup::*rotationsMember() { return nullptr; }
    static constexpr auto focusHandlesMember() { return &QrcodeGroup::qrFocusNodes; }
};
