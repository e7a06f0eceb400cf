// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

// Qt's line breaking looks ahead to the end of the current word for every
// line it makes, so one word of n characters wrapped over many lines costs
// time in n²: a word of a megabyte took minutes. A word longer than
// kLongWordLength gets a zero-width space between each two of its graphemes,
// which lets the layout break at once where the line is full. Such a word
// does not fit on a line and is broken there anyway, so the lines come out as
// before. Shorter words, and texts without long words, are left as they are.
inline constexpr qsizetype kLongWordLength = 256;
QString withBreaksInLongWords(const QString &text);
