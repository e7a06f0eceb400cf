// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

class TextFontStyleField;
class TextInputField;

// The editing panel of the selected text element: its content, then its
// font style. It follows the text and selection state objects and the
// interface language by itself.
class TextDataInputContainer : public QWidget {
    Q_OBJECT
  public:
    explicit TextDataInputContainer(QWidget *parent = nullptr);

    TextInputField *inputField() const { return inputField_; }
    TextFontStyleField *fontStyleField() const { return fontStyleField_; }

  private:
    void refresh();
    void retranslate();

    TextInputField *inputField_;
    TextFontStyleField *fontStyleField_;
};
