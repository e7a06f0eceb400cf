// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class TextFieldController;

// One row of a settings column: the label and ":" in a column 110 wide, then
// an outlined one-line field 40 high bound to `textField`. Every edit calls
// onChanged with a whole number: the text's value when the whole text is a
// decimal integer, else 0 (so "12.5" and "" give 0).
class CustomInputField : public QWidget {
    Q_OBJECT
  public:
    CustomInputField(const QString &label, TextFieldController &textField,
                     std::function<void(qint64)> onChanged, QWidget *parent = nullptr);

    void setLabel(const QString &label);
    QLineEdit *field() const { return field_; }

    // The number an edit hands on.
    static qint64 wholeNumber(const QString &text);

  private:
    QLabel *label_;
    QLineEdit *field_;
};
