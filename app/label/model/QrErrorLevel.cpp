// SPDX-License-Identifier: Apache-2.0
#include "label/model/QrErrorLevel.h"

// Converts QR error levels to their names and back by position in one shared list, which therefore
// has to keep the order of the enum's values.
const QStringList &qrErrorLevelNames()
{
    static const QStringList names = {QStringLiteral("L"), QStringLiteral("M"), QStringLiteral("Q"),
                                      QStringLiteral("H")};
    return names;
}

QString qrErrorLevelName(QrErrorLevel level)
{
    return qrErrorLevelNames().at(static_cast<int>(level));
}

std::optional<QrErrorLevel> qrErrorLevelForName(const QString &name)
{
    // The comparison is case-sensitive: "Q" gives position 2, "q" gives nothing.
    const qsizetype position = qrErrorLevelNames().indexOf(name);
    if (position < 0)
        return std::nullopt;
    return static_cast<QrErrorLevel>(position);
}
