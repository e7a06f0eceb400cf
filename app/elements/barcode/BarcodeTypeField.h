// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

class DropDownButton;
class PanelRow;
class PanelSectionTitle;

// The symbology part of the barcode panel: a drop-down of the names,
// captioned with the selected barcode's.
class BarcodeTypeField : public QWidget {
    Q_OBJECT
  public:
    explicit BarcodeTypeField(QWidget *parent = nullptr);

    void refresh();
    void retranslate();

    DropDownButton *typeDropDown() const { return typeDropDown_; }

  signals:
    void typeChosen();

  private:
    PanelSectionTitle *title_;
    PanelRow *typeRow_;
    DropDownButton *typeDropDown_;
};
