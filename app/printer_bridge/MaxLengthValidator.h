#pragma once

#include <QValidator>

// Lets the user type at most `maxLength` characters of any kind. Unlike
// QLineEdit::setMaxLength it leaves longer texts set by the program whole
// (a copies count of 1000 reached with the plus button stays readable).
class MaxLengthValidator : public QValidator {
    Q_OBJECT
  public:
    MaxLengthValidator(int maxLength, QObject *parent) : QValidator(parent), maxLength_(maxLength)
    {
    }

    State validate(QString &input, int &) const override
    {
        return input.size() <= maxLength_ ? Acceptable : Invalid;
    }

  private:
    int maxLength_;
};
