// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

class DropDownButton;
class FigureSizeSwitch;
class PanelRow;
class PanelSectionTitle;

// The editing panel of the selected shape: its figure and outline width, and
// the switch between its free and its fixed size. The Type caption is the
// figure last chosen in it, whichever shape is selected.
class ShapeDataInputContainer : public QWidget {
    Q_OBJECT
  public:
    explicit ShapeDataInputContainer(QWidget *parent = nullptr);

    DropDownButton *typeDropDown() const { return typeDropDown_; }
    DropDownButton *widthDropDown() const { return widthDropDown_; }
    FigureSizeSwitch *fixedSizeSwitch() const { return fixedSizeSwitch_; }

  private:
    void refresh();
    void retranslate();

    PanelSectionTitle *shapeTitle_;
    PanelRow *typeRow_;
    PanelRow *widthRow_;
    PanelSectionTitle *sizeTitle_;
    PanelRow *fixedRow_;
    DropDownButton *typeDropDown_;
    DropDownButton *widthDropDown_;
    FigureSizeSwitch *fixedSizeSwitch_;
};
