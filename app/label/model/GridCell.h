// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/TextAlignment.h"

#include <QString>

#include <optional>

class RecordMap;
struct RecordError;

// Where a table cell's text block sits inside the cell.
enum class CellAlignment { CenterLeft, Center, CenterRight, BottomCenter };

// One cell of a table element; a merged cell spans several grid positions.
struct GridCell {
    QString text;
    int colSpan = 1;
    int rowSpan = 1;
    int rowIndex = 0;
    int colIndex = 0;
    bool isTapped = false;
    bool isLongPressed = false;
    CellAlignment alignment = CellAlignment::Center;
    TextAlignment textAlign = TextAlignment::Center;
    bool isBold = false;
    bool isItalic = false;
    bool isUnderline = false;
    double fontSize = 14.0;

    friend bool operator==(const GridCell &, const GridCell &) = default;

    static GridCell at(int row, int column)
    {
        GridCell cell;
        cell.rowIndex = row;
        cell.colIndex = column;
        return cell;
    }

    // The map form kept in templates: "text", "colSpan", "rowSpan",
    // "rowIndex", "colIndex", "isTapped", "isLongPressed", "alignment",
    // "textAlign", "isBold", "isItalic", "isUnderline", "fontSize", in this
    // order; flags as the integers 1 and 0.
    RecordMap toMap() const;
    // The flags are true exactly when they hold the integer 1; a map
    // without "alignment" or "textAlign" reads centred. Nothing (and the
    // error) when a key of the text, the spans, the position or the font
    // size is missing or of another type, or an alignment is not one of the
    // names toMap writes.
    static std::optional<GridCell> fromMap(const RecordMap &map, RecordError &error);
};
