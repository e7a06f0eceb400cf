// SPDX-License-Identifier: Apache-2.0
#include "elements/table/CustomGridTable.h"

#include "label/ElementFont.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QTextLayout>
#include <QTextLine>
#include <QTextOption>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Lays out a grid of text cells and paints it. The constructor turns column widths and row heights
// into running edges, and cellRect reads a cell's box from them; hit testing, painting and
// highlighting all use that box and so agree. paintCell draws the border and then the wrapped
// text, and paintHighlights repaints the marked cells over a coloured fill. n lengths give n + 1
// edges starting at 0, with negative lengths counted as 0, so an edge list is never empty and
// never runs backwards.
QList<double> edgesOf(const QList<double> &lengths)
{
    QList<double> edges{0.0};
    for (double length : lengths)
        edges.append(edges.last() + std::max(0.0, length));
    return edges;
}

// The edge before grid line `index`, for indices outside the grid too (a
// cell read from a damaged template must not be drawn out of bounds).
double edgeAt(const QList<double> &edges, int index)
{
    // Three columns have edges 0 to 3, so index 7 reads edge 3 and index -1 reads edge 0.
    return edges[std::clamp(index, 0, int(edges.size()) - 1)];
}

// Gives a line's shift within its block, not within the cell. A line of 30 in a block of 50 moves
// by 10 when centred and by 20 at the right; justified text is placed like left-aligned text.
double lineOffset(TextAlignment paragraph, double blockWidth, double lineWidth)
{
    switch (paragraph) {
    case TextAlignment::Center:
        return (blockWidth - lineWidth) / 2;
    case TextAlignment::Right:
        return blockWidth - lineWidth;
    case TextAlignment::Left:
    case TextAlignment::Justify:
        break;
    }
    return 0.0;
}

// The text as a block of lines wrapped to the inner width of the cell: the
// block sits at the cell's alignment, its lines at the paragraph alignment.
void paintCellText(QPainter &painter, const GridCell &cell, const QRectF &inner)
{
    if (cell.text.isEmpty() || inner.width() <= 0 || inner.height() <= 0)
        return;
    QString text = cell.text;
    // QTextLayout breaks lines at the line separator character, not at a newline.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(
        text, elementFont(cell.fontSize, cell.isBold, cell.isItalic, cell.isUnderline, false));
    // The layout itself stays left-aligned, because lineOffset adds the paragraph alignment when
    // the lines are drawn.
    QTextOption option(Qt::AlignLeft);
    // A word is broken only when it does not fit on a line by itself.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);

    struct Placed {
        QTextLine line;
        double y;
    };
    // The lines are kept and drawn later, as the block's place depends on its full width and
    // height, known only after the last line.
    std::vector<Placed> lines;
    double blockWidth = 0;
    double blockHeight = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Setting the width is what fills the line with text, so it must come before its natural
        // width and height are read.
        line.setLineWidth(inner.width());
        line.setPosition({0, blockHeight});
        lines.push_back({line, blockHeight});
        blockWidth = std::max(blockWidth, line.naturalTextWidth());
        blockHeight += line.height();
    }
    layout.endLayout();

    QPointF block;
    switch (cell.alignment) {
    case CellAlignment::CenterLeft:
        // A block 24 high starts 12 above the middle. One taller than the cell sticks out equally
        // at top and bottom, and the clip below trims it.
        block = {inner.left(), inner.center().y() - blockHeight / 2};
        break;
    case CellAlignment::CenterRight:
        block = {inner.right() - blockWidth, inner.center().y() - blockHeight / 2};
        break;
    case CellAlignment::BottomCenter:
        block = {inner.center().x() - blockWidth / 2, inner.bottom() - blockHeight};
        break;
    case CellAlignment::Center:
        block = {inner.center().x() - blockWidth / 2, inner.center().y() - blockHeight / 2};
        break;
    }
    painter.save();
    // Intersecting keeps a clip that the caller has already set.
    painter.setClipRect(inner, Qt::IntersectClip);
    painter.setPen(Qt::black);
    for (const Placed &placed : lines) {
        const double x = lineOffset(cell.textAlign, blockWidth, placed.line.naturalTextWidth());
        // draw() adds the line's own position (0, y).
        placed.line.draw(&painter, block + QPointF(x, 0));
    }
    painter.restore();
}

} // namespace

CustomGridTable::CustomGridTable(QList<GridCell> cells, const QList<double> &columnWidths,
                                 const QList<double> &rowHeights, double lineWidth)
    : cells_(std::move(cells)), columnEdges_(edgesOf(columnWidths)), rowEdges_(edgesOf(rowHeights)),
      lineWidth_(std::max(0.0, lineWidth))
{
}

QSizeF CustomGridTable::size() const
{
    return {columnEdges_.last(), rowEdges_.last()};
}

QRectF CustomGridTable::cellRect(const GridCell &cell) const
{
    // Columns of 30, 50 and 20 have the edges 0, 30, 80 and 100, so a cell at column 1 spanning 2
    // reaches from 30 to 100.
    const double left = edgeAt(columnEdges_, cell.colIndex);
    const double top = edgeAt(rowEdges_, cell.rowIndex);
    return QRectF(QPointF(left, top), QPointF(edgeAt(columnEdges_, cell.colIndex + cell.colSpan),
                                              edgeAt(rowEdges_, cell.rowIndex + cell.rowSpan)));
}

std::optional<int> CustomGridTable::cellAt(QPointF point) const
{
    // The first cell that holds the point wins if cells overlap. Left and top edges belong to the
    // cell but right and bottom do not, so a point on a shared edge counts for only one of two
    // neighbours.
    for (int i = 0; i < cells_.size(); ++i) {
        const QRectF box = cellRect(cells_[i]);
        if (point.x() >= box.left() && point.x() < box.right() && point.y() >= box.top() &&
            point.y() < box.bottom())
            return i;
    }
    return std::nullopt;
}

void CustomGridTable::paintCell(QPainter &painter, const GridCell &cell) const
{
    const QRectF box = cellRect(cell);
    // A cell wholly outside the grid has both edges clamped to the same line, and a span of 0 does
    // the same, so nothing is drawn.
    if (box.isEmpty())
        return;
    // Half the shorter side is the limit: in a cell 6 high a line of 5 becomes 3.
    const double width = std::min(lineWidth_, std::min(box.width(), box.height()) / 2);
    if (width > 0) {
        QPen pen(Qt::black, width);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const double half = width / 2;
        // Each cell draws its border inside its own box, so two neighbours show their lines side
        // by side along the shared edge.
        painter.drawRect(box.adjusted(half, half, -half, -half));
    }
    // A little room between the lines and the text, so that text at the
    // side does not touch the border.
    const double padX = width + 4;
    const double padY = width + 2;
    // In a very small cell the padding leaves no width or height, and paintCellText then returns
    // at once.
    paintCellText(painter, cell, box.adjusted(padX, padY, -padX, -padY));
}

void CustomGridTable::paint(QPainter &painter) const
{
    // paintCell changes the pen and brush without restoring them, so the state is saved once
    // around the loop.
    painter.save();
    for (const GridCell &cell : cells_)
        paintCell(painter, cell);
    painter.restore();
}

void CustomGridTable::paintHighlights(QPainter &painter) const
{
    painter.save();
    for (const GridCell &cell : cells_) {
        if (!cell.isTapped && !cell.isLongPressed)
            continue;
        const QRectF box = cellRect(cell);
        // A cell both tapped and long-pressed gets the tapped colour. The fill goes over the whole
        // box, so the cell is painted again to bring its border and text back on top.
        painter.fillRect(box, QColor::fromRgba(cell.isTapped ? kTappedColour : kLongPressedColour));
        paintCell(painter, cell);
    }
    painter.restore();
}
