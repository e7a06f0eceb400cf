// SPDX-License-Identifier: Apache-2.0
#include "TerminalText.h"

namespace {

// Replaces control and direction-changing characters one for one, so the text keeps its length.
bool isUnsafe(char16_t c)
{
    // Tab and line feed are below 0x20 too, so callers write their own.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

} // namespace

QString terminalSafe(const QString &text)
{
    QString safe = text;
    for (QChar &c : safe)
        if (isUnsafe(c.unicode()))
            c = QChar::ReplacementCharacter;
    return safe;
}

std::string terminalSafe(const std::string &utf8)
{
    return terminalSafe(QString::fromStdString(utf8)).toStdString();
}
