// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

class PanelContentField;
class QTextEdit;

// The content part of the text panel: the text box of the selected text
// element. It shows what was typed into that element's box (a new element's
// box is empty) and sends every change to the element's text.
class TextInputField : public QWidget {
    Q_OBJECT
  public:
    explicit TextInputField(QWidget *parent = nullptr);

    // Binds the box to the selected element's content holder and takes a
    // pending focus request.
    void refresh();
    void retranslate();

    QTextEdit *textBox() const;

  private:
    PanelContentField *content_;
};
