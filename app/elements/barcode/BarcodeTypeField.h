// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

class DropDownButton;
class PanelRow;
class PanelSectionTitle;

// The symbology part of the barcode panel: a drop-down of the names,
// captioned with the selected barcode's, and for a DataMatrix a drop-down of
// its shape.
class BarcodeTypeField : public QWidget {
    Q_OBJECT
  public:
    explicit BarcodeTypeField(QWidget *parent = nullptr);

    void refresh();
    void retranslate();

    DropDownButton *typeDropDown() const { return typeDropDown_; }
    PanelRow *shapeRow() const { return shapeRow_; }
    DropDownButton *shapeDropDown() const { return shapeDropDown_; }

  signals:
    void typeChosen();
    // A rectangle may be too small for data a square holds.
    void shapeChosen();

  private:
    PanelSectionTitle *title_;
    PanelRow *typeRow_;
    DropDownButton *typeDropDown_;
    PanelRow *shapeRow_;
    DropDownButton *shapeDropDown_;
};
