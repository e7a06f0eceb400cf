// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

#include <array>

class DropDownButton;
class PanelRow;
class PanelSectionTitle;
class QToolButton;

// The font style part of the table panel: font, size, alignment and style
// of the current cell (the one last tapped). Without a current cell the size
// is empty and every toggle is off.
class TableCellFontStyle : public QWidget {
    Q_OBJECT
  public:
    explicit TableCellFontStyle(QWidget *parent = nullptr);

    void refresh();
    void retranslate();

    DropDownButton *sizeDropDown() const { return sizeDropDown_; }
    // Left, centre, right, bottom.
    const std::array<QToolButton *, 4> &alignButtons() const { return alignButtons_; }
    // Bold, italic, underline.
    const std::array<QToolButton *, 3> &styleButtons() const { return styleButtons_; }

  private:
    PanelSectionTitle *title_;
    PanelRow *fontRow_;
    PanelRow *sizeRow_;
    PanelRow *alignRow_;
    PanelRow *styleRow_;
    DropDownButton *fontDropDown_;
    DropDownButton *sizeDropDown_;
    std::array<QToolButton *, 4> alignButtons_{};
    std::array<QToolButton *, 3> styleButtons_{};
};
