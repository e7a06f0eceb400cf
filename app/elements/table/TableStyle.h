// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

class LabeledSlider;
class PanelSectionTitle;

// The lines and sizes part of the table panel: the ruled-line width (1 to
// 10, changed only while a cell is selected), the row height (50 to 500)
// and the column width (100 to 500) of the selected cells.
class TableStyle : public QWidget {
    Q_OBJECT
  public:
    explicit TableStyle(QWidget *parent = nullptr);

    void refresh();
    void retranslate();

    LabeledSlider *lineWidthSlider() const { return lineWidth_; }
    LabeledSlider *rowHeightSlider() const { return rowHeight_; }
    LabeledSlider *columnWidthSlider() const { return columnWidth_; }

  private:
    PanelSectionTitle *title_;
    LabeledSlider *lineWidth_;
    LabeledSlider *rowHeight_;
    LabeledSlider *columnWidth_;
};
