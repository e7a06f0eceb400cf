// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

#include <optional>

// The value of a text holding one decimal integer (sign and surrounding blanks
// allowed), or nothing.
inline std::optional<qint64> parseDecimal(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok, 10);
    return ok ? std::optional(value) : std::nullopt;
}
