// SPDX-License-Identifier: Apache-2.0
#include "elements/qrcode/QrCodeProvider.h"

#include "label/model/LabelModel.h"

#include <algorithm>

// Changes the QR code group of a label model and tells the listeners. Adding selects the new code;
// edits of data and level then go to the selected index, and resizing only works on it. Every
// operation ends in notifyListeners, even when an index was rejected and nothing changed.
QrCodeProvider::QrCodeProvider(QObject *parent) : QrCodeProvider(labelModel(), parent) {}

QrCodeProvider::QrCodeProvider(LabelModel &model, QObject *parent)
    : ObservableState(parent), model_(model), selection_(model)
{
}

void QrCodeProvider::setShowQrcodeWidget()
{
    model_.qrcode.showQrcodeWidget = true;
    notifyListeners();
}

void QrCodeProvider::generateQRCode()
{
    selection_.generateBorderOff(ElementKind::Qrcode, true);
    QrcodeGroup &codes = model_.qrcode;
    QrcodeEntry entry;
    // Asked for before the append, so the group does not yet contain the new entry.
    entry.qrCodeOffset = model_.newElementOffset(ElementKind::Qrcode);
    // Must come before the entry is moved into the group.
    entry.qrFocusNode->requestFocus();
    codes.append(std::move(entry));
    // The new code is the last one: with two codes already there, the third gets index 2.
    codes.selectedQrCodeIndex = static_cast<int>(codes.size()) - 1;
    notifyListeners();
}

void QrCodeProvider::deleteQRCode(int i)
{
    selection_.generateBorderOff(ElementKind::Qrcode, false);
    if (model_.qrcode.removeAt(i))
        model_.qrcode.qrcodeBorderFlag = false;
    notifyListeners();
}

void QrCodeProvider::updateQrcodeInputData(const QString &data)
{
    QrcodeGroup &codes = model_.qrcode;
    if (codes.isValidIndex(codes.selectedQrCodeIndex))
        codes.qrCodes[codes.selectedQrCodeIndex] = data;
    notifyListeners();
}

void QrCodeProvider::setErrorLevel(QrErrorLevel level)
{
    QrcodeGroup &codes = model_.qrcode;
    if (codes.isValidIndex(codes.selectedQrCodeIndex))
        codes.qrErrorLevel[codes.selectedQrCodeIndex] = level;
    notifyListeners();
}

void QrCodeProvider::handleResizeGesture(QPointF delta, int i)
{
    QrcodeGroup &codes = model_.qrcode;
    // The vertical delta is ignored. Size 60 dragged by -25 would be 35 and is held at 50.
    if (i == codes.selectedQrCodeIndex && codes.isValidIndex(i))
        codes.updateQrcodeSize[i] = std::max(kMinimumSize, codes.updateQrcodeSize[i] + delta.x());
    notifyListeners();
}
