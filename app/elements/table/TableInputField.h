// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

class PanelContentField;
class QTextEdit;

// The content part of the table panel: the selected table's text box. A
// cell tap fills it with the cell's text and gives it the focus; every
// change goes to all selected cells. Without a selected table the box is
// left out.
class TableInputField : public QWidget {
    Q_OBJECT
  public:
    explicit TableInputField(QWidget *parent = nullptr);

    void refresh();
    void retranslate();

    QTextEdit *textBox() const;

  private:
    PanelContentField *content_;
};
