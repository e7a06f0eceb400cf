// SPDX-License-Identifier: Apache-2.0
#include "shell/DigitsValidator.h"

DigitsValidator::DigitsValidator(int maxLength, QObject *parent)
    : QValidator(parent), maxLength_(maxLength)
{
}

// Empty input is Acceptable, so a caller that needs a number must check for that itself.
QValidator::State DigitsValidator::validate(QString &input, int &) const
{
    if (input.size() > maxLength_)
        return Invalid;
    for (QChar &character : input) {
        const int digit = character.digitValue();
        if (digit < 0 || digit > 9)
            return Invalid;
        // Digits of other scripts become ASCII in place: "٣" turns into "3".
        character = QChar(u'0' + digit);
    }
    return Acceptable;
}
