// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/TextAlignment.h"

#include <QString>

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
};
