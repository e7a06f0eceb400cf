// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/GridCell.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QRgb>
#include <QSizeF>

#include <optional>

class QPainter;

// The grid of one table: each cell is a box as wide as its columns and as
// high as its rows, with its own black border of the table's line width
// inside the box (so a line between two cells is twice the line width and the
// outer frame once), and its text placed in the box at the cell's alignment.
// Coordinates are grid units with the origin at the grid's top-left corner.
class CustomGridTable {
  public:
    static constexpr QRgb kTappedColour = 0xFF90CAF9;
    static constexpr QRgb kLongPressedColour = 0xFFA5D6A7;

    CustomGridTable(QList<GridCell> cells, const QList<double> &columnWidths,
                    const QList<double> &rowHeights, double lineWidth);

    // The sum of the column widths by the sum of the row heights.
    QSizeF size() const;
    QRectF cellRect(const GridCell &cell) const;
    // The position in the cell list of the cell whose box holds the point.
    std::optional<int> cellAt(QPointF point) const;

    // Borders and texts of every cell, without backgrounds.
    void paint(QPainter &painter) const;
    // The tapped cells light blue and the long-pressed ones light green, each
    // with its border and text drawn again over the colour.
    void paintHighlights(QPainter &painter) const;

  private:
    void paintCell(QPainter &painter, const GridCell &cell) const;

    QList<GridCell> cells_;
    // Left edges of the columns and top edges of the rows, each followed by
    // the far edge of the grid.
    QList<double> columnEdges_;
    QList<double> rowEdges_;
    double lineWidth_;
};
