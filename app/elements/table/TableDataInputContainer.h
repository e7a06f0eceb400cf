// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

class PanelSectionTitle;
class TableAddDeleteColumn;
class TableCellFontStyle;
class TableInputField;
class TableMergeOption;
class TableStyle;

// The editing panel of the selected table, top to bottom: the cell text box,
// rows and columns, merge and split, line width and sizes, and the style of
// the current cell. It keeps no state: every control shows the label model
// and the table state object, and is refreshed whenever either notifies.
class TableDataInputContainer : public QWidget {
    Q_OBJECT
  public:
    explicit TableDataInputContainer(QWidget *parent = nullptr);

    TableInputField *inputField() const { return inputField_; }
    TableAddDeleteColumn *addDeleteColumn() const { return addDelete_; }
    TableMergeOption *mergeOption() const { return merge_; }
    TableStyle *tableStyle() const { return style_; }
    TableCellFontStyle *cellFontStyle() const { return fontStyle_; }

  private:
    void refresh();
    void retranslate();

    TableInputField *inputField_;
    PanelSectionTitle *rowTitle_;
    TableAddDeleteColumn *addDelete_;
    TableMergeOption *merge_;
    TableStyle *style_;
    TableCellFontStyle *fontStyle_;
};
