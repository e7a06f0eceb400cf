// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/QrErrorLevel.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

// A QR Code symbol's modules, row by row from the top (true = dark).
struct QrSymbol {
    int version = 0;
    int width = 0; // modules per side
    std::vector<bool> dark;

    bool isDark(int row, int column) const { return dark[std::size_t(row) * width + column]; }
};

// The most bytes a symbol holds in byte mode at error correction level L
// (version 40).
inline constexpr int kQrMaximumBytes = 2953;

// The symbol of the data's UTF-8 bytes in byte mode at the error correction
// level, the smallest version that holds them; nothing when the data is
// empty or more than version 40 holds at that level (2953 bytes at L).
// Encodes once per datum and level; later calls with the same pair share
// the result.
std::shared_ptr<const QrSymbol> qrSymbolFor(const QString &data,
                                            QrErrorLevel level = QrErrorLevel::L);
