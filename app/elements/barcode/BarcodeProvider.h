// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "elements/ElementMenuItem.h"
#include "elements/barcode/BarcodeDataCheck.h"
#include "label/CommonFunctionProvider.h"
#include "label/model/BarcodeSymbology.h"
#include "label/model/DataMatrixShape.h"
#include "shell/ObservableState.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <optional>

class LabelModel;

// The operations on the barcode elements of the label: add, delete, edit the
// data and symbology of the selected barcode, and resize by the handle. The
// elements live in the label model's barcode group.
class BarcodeProvider : public ObservableState {
    Q_OBJECT
  public:
    static constexpr double kMinimumWidth = 100.0;
    static constexpr double kMaximumAutomaticWidth = 500.0;
    static constexpr double kMinimumHeight = 50.0;
    static constexpr double kWidthPerCharacter = 100.0 / 6;
    static constexpr int kMaximumDataLength = 30;

    // The registry's object; it keeps the error caption of the barcode view in
    // the interface language.
    explicit BarcodeProvider(QObject *parent = nullptr);
    explicit BarcodeProvider(LabelModel &model, QObject *parent = nullptr);

    // Barcode elements are drawn and saved from now on.
    void setShowBarcodeWidget();
    // Adds a "1234" Code 128 barcode below the others and selects it, with
    // the focus in the panel's data box.
    void generateBarCode();
    // Removes barcode i; an index outside the list removes nothing.
    void deleteBarCode(int i);
    // The data of the selected barcode; the width follows the data's length
    // (100 + 100/6 per character, at most 500) unless the data is empty.
    void updateBarcodeInputData(const QString &data);
    // The drop-down entries of the symbologies, in the order of their names.
    QList<ElementMenuItem> barcodeTypeMenuItems();
    // The symbology of the selected barcode.
    void setEncodingType(const QString &name);
    // Whether the selected barcode shows its human-readable text.
    void setShowText(bool shown);
    // The shape of the selected barcode when it is a DataMatrix.
    void setDataMatrixShape(DataMatrixShape shape);
    // The symbology a name is drawn in (Code 128 for unknown names).
    static BarcodeSymbology getBarcode(const QString &name);
    // Resizes barcode i (only the selected one) by the drag; a change that
    // would take the width under 100 or the height under 50 is ignored.
    void handleResizeGesture(QPointF delta, int i);

    // Why barcode i's symbology refuses its data; nothing when it draws.
    std::optional<BarcodeDataError> dataError(int i) const;

  private:
    LabelModel &model_;
    // Used for generateBorderOff only.
    CommonFunctionProvider selection_;
};
