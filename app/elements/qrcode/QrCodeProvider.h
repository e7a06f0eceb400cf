// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/CommonFunctionProvider.h"
#include "label/model/QrErrorLevel.h"
#include "shell/ObservableState.h"

#include <QPointF>
#include <QString>

class LabelModel;

// The operations on the QR code elements of the label: add, delete, edit the
// data of the selected one and resize by the handle. The elements live in
// the label model's QR code group.
class QrCodeProvider : public ObservableState {
    Q_OBJECT
  public:
    static constexpr double kMinimumSize = 50.0;

    explicit QrCodeProvider(QObject *parent = nullptr);
    explicit QrCodeProvider(LabelModel &model, QObject *parent = nullptr);

    // QR code elements are drawn and saved from now on.
    void setShowQrcodeWidget();
    // Adds a "5678" QR code below the others and selects it, with the focus
    // in the panel's data box.
    void generateQRCode();
    // Removes QR code i; an index outside the list removes nothing.
    void deleteQRCode(int i);
    // The data of the selected QR code; the size stays.
    void updateQrcodeInputData(const QString &data);
    // The error correction level of the selected QR code.
    void setErrorLevel(QrErrorLevel level);
    // Resizes QR code i (only the selected one) by the drag's horizontal
    // delta, to no less than 50; the square stays square.
    void handleResizeGesture(QPointF delta, int i);

  private:
    LabelModel &model_;
    // Used for generateBorderOff only.
    CommonFunctionProvider selection_;
};
