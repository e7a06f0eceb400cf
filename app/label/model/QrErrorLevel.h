// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// How much of a QR code symbol may be lost and still read: about 7 % (L),
// 15 % (M), 25 % (Q) or 30 % (H). A higher level gives the same data more
// modules.
enum class QrErrorLevel { L, M, Q, H };

// The names stored with the element and shown in the panel, in order of
// strength: "L", "M", "Q", "H".
const QStringList &qrErrorLevelNames();
QString qrErrorLevelName(QrErrorLevel level);
// Nothing for a name that is not one of the four.
std::optional<QrErrorLevel> qrErrorLevelForName(const QString &name);
