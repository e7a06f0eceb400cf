// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QValidator>

// The validator of number fields (sizes in millimetres, copies): the user
// types at most `maxLength` digits and nothing else. Digits of other scripts
// (the full-width ones of a Chinese input method) become ASCII digits.
// Unlike QLineEdit::setMaxLength it leaves longer texts set by the program
// whole (a copies count of 1000 reached with the plus button stays readable).
class DigitsValidator : public QValidator {
    Q_OBJECT
  public:
    DigitsValidator(int maxLength, QObject *parent);

    State validate(QString &input, int &position) const override;

  private:
    int maxLength_;
};
