// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QFont>

#include <algorithm>

// The font of an element's text in canvas units, in the program's own family.
// Underline and strike-through exclude each other: underline wins.
inline QFont elementFont(double size, bool bold, bool italic, bool underline, bool strikeThrough)
{
    QFont font;
    font.setPixelSize(std::max(1, qRound(size)));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(!underline && strikeThrough);
    return font;
}
