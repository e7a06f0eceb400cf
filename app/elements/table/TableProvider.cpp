// SPDX-License-Identifier: Apache-2.0
#include "elements/table/TableProvider.h"

#include "label/model/LabelModel.h"

#include <QRect>

#include <algorithm>
#include <type_traits>

namespace {

// Edits the label model's tables in place. A table is a flat list of cells that carry their own
// row, column and spans, beside lists of row heights and column widths and a selection kept as
// positions in the cell list. A tap or long press picks the table and fills the selection, which
// the delete, merge, split, text and size operations then read through validSelection. Styling
// instead looks up the grid position of the last tap. Operations that take cells out of the list
// clear the selection, since its positions would then name other cells.
int cellIndexAt(const QList<GridCell> &cells, int row, int column)
{
    for (int i = 0; i < cells.size(); ++i) {
        if (cells[i].rowIndex == row && cells[i].colIndex == column)
            return i;
    }
    return -1;
}

// Resets the highlight flags only; the list of selected positions is separate and is cleared by
// the callers that need it.
void clearMarks(QList<GridCell> &cells)
{
    for (GridCell &cell : cells) {
        cell.isTapped = false;
        cell.isLongPressed = false;
    }
}

// The positions of the selection that name cells of the table, in selection
// order.
QList<int> validSelection(const QList<int> &selection, const QList<GridCell> &cells)
{
    QList<int> valid;
    for (int position : selection) {
        // Stored positions can be out of range or repeated: with nine cells, {4, 9, 4} comes out
        // as {4}. Dropping repeats matters to combineCells, which needs two different cells, and
        // to splitCells, which needs exactly one.
        if (position >= 0 && position < cells.size() && !valid.contains(position))
            valid.append(position);
    }
    return valid;
}

// Columns run along x and rows along y, so a cell at row 1, column 2 that spans two columns
// becomes x 2, y 1, width 2, height 1. A span below 1 counts as 1, so a cell takes up at least its
// own position.
QRect gridRect(const GridCell &cell)
{
    return QRect(cell.colIndex, cell.rowIndex, std::max(1, cell.colSpan),
                 std::max(1, cell.rowSpan));
}

} // namespace

TableProvider::TableProvider(QObject *parent) : TableProvider(labelModel(), parent) {}

// The model is held by reference and must outlive the provider; selection_ works on the same
// model.
TableProvider::TableProvider(LabelModel &model, QObject *parent)
    : ObservableState(parent), model_(model), selection_(model)
{
}

void TableProvider::setShowTableWidget()
{
    model_.table.showTableWidget = true;
    notifyListeners();
}

QList<GridCell> TableProvider::_initializeCells()
{
    return defaultTableCells(3, 3);
}

void TableProvider::generateTable()
{
    selection_.generateBorderOff(ElementKind::Table, true);
    TableGroup &tables = model_.table;
    TableEntry entry;
    entry.tableCode = QStringLiteral("Table");
    // Asked for before the append, while the new table is not yet in the group.
    entry.tableOffset = model_.newElementOffset(ElementKind::Table);
    entry.tablesCell = _initializeCells();
    entry.tableLineWidth = kNewLineWidth;
    // Widths, heights and counts have to agree with the 3 × 3 cells above: addRow and addColumn
    // take the next index from the lengths of these two lists.
    entry.tablesColumnWidth = {kNewColumnWidth, kNewColumnWidth, kNewColumnWidth};
    entry.tablesRowHeight = {kNewRowHeight, kNewRowHeight, kNewRowHeight};
    entry.tablesSelectedCell = {};
    entry.rowCount = 3;
    entry.columnCount = 3;
    entry.tableTextFocusNode = newFocusHandle();
    entry.textController = newContentHolder();
    tables.append(std::move(entry));
    tables.selectedTableCodeIndex = int(tables.size()) - 1;
    for (QList<GridCell> &cells : tables.tablesCells)
        clearMarks(cells);
    notifyListeners();
}

void TableProvider::deleteTable(int i)
{
    TableGroup &tables = model_.table;
    if (tables.isValidIndex(i)) {
        selection_.generateBorderOff(ElementKind::Table, false);
        tables.removeAt(i);
        const int remaining = int(tables.size());
        // Keeps the same table selected where possible: with index 2 of three tables selected,
        // deleting table 0 gives 1. Deleting table 0 while it is selected leaves 0, now the table
        // that followed it, and deleting the only table gives -1.
        int &selected = tables.selectedTableCodeIndex;
        if (remaining == 0)
            selected = -1;
        else if (selected >= i)
            selected = std::clamp(selected - 1, 0, remaining - 1);
    }
    notifyListeners();
}

void TableProvider::addRow()
{
    TableGroup &tables = model_.table;
    const int s = tables.selectedTableCodeIndex;
    if (tables.isValidIndex(s)) {
        // The old row count is the index of the new row: with three rows, the new cells get row 3.
        // They go to the end of the cell list, so the selected positions still name the same
        // cells.
        const int rows = int(tables.tablesRowHeights[s].size());
        const int columns = int(tables.tablesColumnWidths[s].size());
        for (int column = 0; column < columns; ++column)
            tables.tablesCells[s].append(GridCell::at(rows, column));
        tables.tablesRowHeights[s].append(kNewRowHeight);
        tables.rowCount[s] = rows + 1;
    }
    notifyListeners();
}

void TableProvider::addColumn()
{
    TableGroup &tables = model_.table;
    const int s = tables.selectedTableCodeIndex;
    if (tables.isValidIndex(s)) {
        const int rows = int(tables.tablesRowHeights[s].size());
        const int columns = int(tables.tablesColumnWidths[s].size());
        // Appending means the list is no longer row by row: in a fresh 3 × 3 table the new cell at
        // row 0, column 3 lands at position 9, behind all of row 2. Code that needs grid order has
        // to compare rowIndex and colIndex.
        for (int row = 0; row < rows; ++row)
            tables.tablesCells[s].append(GridCell::at(row, columns));
        tables.tablesColumnWidths[s].append(kNewColumnWidth);
        tables.columnCount[s] = columns + 1;
    }
    notifyListeners();
}

namespace {

// Deletes grid line `line` (a row when `rows`, else a column) of one table:
// spans crossing it shrink, cells after it move back one, and the cells
// starting on it go unless they span further. A merged cell that starts on
// the line keeps what remains of it (starting where the next line moves
// to), so the grid stays covered.
void deleteGridLine(QList<GridCell> &cells, int line, bool rows)
{
    QList<GridCell> kept;
    for (GridCell cell : cells) {
        // These refer to the loop's own copy of the cell, so one piece of arithmetic serves both
        // directions and the source list stays unchanged until the end.
        int &start = rows ? cell.rowIndex : cell.colIndex;
        int &span = rows ? cell.rowSpan : cell.colSpan;
        if (start == line && span == 1)
            continue;
        if (start <= line && line < start + span)
            --span;
        else if (start > line)
            --start;
        kept.append(cell);
    }
    cells = kept;
}

} // namespace

void TableProvider::deleteRow()
{
    TableGroup &tables = model_.table;
    const int s = tables.selectedTableCodeIndex;
    if (tables.isValidIndex(s)) {
        QList<GridCell> &cells = tables.tablesCells[s];
        const QList<int> selection = validSelection(tables.tablesSelectedCells[s], cells);
        QList<double> &heights = tables.tablesRowHeights[s];
        if (!selection.isEmpty() && tables.rowCount[s] > 1 && heights.size() > 1) {
            // Read before deleteGridLine replaces the list. For a merged cell this is its top row,
            // so one call removes one row however many the cell spans.
            const int row = cells[selection.first()].rowIndex;
            deleteGridLine(cells, row, true);
            if (row >= 0 && row < heights.size())
                heights.removeAt(row);
            // The list has been rebuilt, so old positions may name other cells. The count is then
            // taken from the heights to keep the two equal.
            tables.tablesSelectedCells[s].clear();
            tables.rowCount[s] = int(heights.size());
        }
    }
    notifyListeners();
}

void TableProvider::deleteColumn()
{
    TableGroup &tables = model_.table;
    const int s = tables.selectedTableCodeIndex;
    if (tables.isValidIndex(s)) {
        QList<GridCell> &cells = tables.tablesCells[s];
        const QList<int> selection = validSelection(tables.tablesSelectedCells[s], cells);
        QList<double> &widths = tables.tablesColumnWidths[s];
        if (!selection.isEmpty() && tables.columnCount[s] > 1 && widths.size() > 1) {
            const int column = cells[selection.first()].colIndex;
            // The cells and the widths list must lose the same column before listeners are told,
            // or the column indexes of the cells would point at the wrong widths.
            deleteGridLine(cells, column, false);
            if (column >= 0 && column < widths.size())
                widths.removeAt(column);
            tables.tablesSelectedCells[s].clear();
            tables.columnCount[s] = int(widths.size());
        }
    }
    notifyListeners();
}

void TableProvider::combineCells()
{
    TableGroup &tables = model_.table;
    const int s = tables.selectedTableCodeIndex;
    if (tables.isValidIndex(s)) {
        QList<GridCell> &cells = tables.tablesCells[s];
        QList<int> selection = validSelection(tables.tablesSelectedCells[s], cells);
        if (selection.size() > 1) {
            // Selection order need not be grid order, as cells added later sit at the end of the
            // list. After sorting, the first entry is the topmost and then leftmost cell, whose
            // content the merged cell keeps.
            std::stable_sort(selection.begin(), selection.end(), [&cells](int a, int b) {
                return std::pair(cells[a].rowIndex, cells[a].colIndex) <
                       std::pair(cells[b].rowIndex, cells[b].colIndex);
            });
            // United ignores a null QRect, so the box starts out as the first cell's rectangle.
            QRect box;
            for (int position : selection)
                box = box.united(gridRect(cells[position]));
            // A cell that reaches into the box from outside (a merged cell
            // not picked by the range) would overlap the merged cell: the
            // box grows over it, until no cell crosses its edge.
            for (bool grown = true; grown;) {
                grown = false;
                for (const GridCell &cell : cells) {
                    const QRect own = gridRect(cell);
                    // Say the box is row 1, columns 0 to 2, and a cell at row 0, column 1 spans
                    // two rows: the box grows to rows 0 to 1. The larger box may now cut another
                    // cell, hence another pass. It only grows and never leaves the bounds of the
                    // cells, so the loop ends.
                    if (own.intersects(box) && !box.contains(own)) {
                        box = box.united(own);
                        grown = true;
                    }
                }
            }
            GridCell merged = cells[selection.first()];
            merged.rowIndex = box.top();
            merged.colIndex = box.left();
            merged.rowSpan = box.height();
            merged.colSpan = box.width();
            QList<GridCell> kept;
            // Once the box has stopped growing, a cell that touches it lies wholly inside, so its
            // top-left position is enough to decide whether it goes. The merged cell takes the
            // list place of the first selected one.
            for (int i = 0; i < cells.size(); ++i) {
                if (i == selection.first())
                    kept.append(merged);
                else if (!box.contains(cells[i].colIndex, cells[i].rowIndex))
                    kept.append(cells[i]);
            }
            cells = kept;
            clearMarks(cells);
            tables.tablesSelectedCells[s].clear();
        }
    }
    notifyListeners();
}

void TableProvider::splitCells()
{
    TableGroup &tables = model_.table;
    const int s = tables.selectedTableCodeIndex;
    if (tables.isValidIndex(s)) {
        QList<GridCell> &cells = tables.tablesCells[s];
        const QList<int> selection = validSelection(tables.tablesSelectedCells[s], cells);
        if (selection.size() == 1) {
            // A copy, because the cell leaves the list before its position and spans are used.
            const GridCell split = cells[selection.first()];
            const int rows = int(tables.tablesRowHeights[s].size());
            const int columns = int(tables.tablesColumnWidths[s].size());
            cells.removeAt(selection.first());
            // A cell at row 0, column 1 with both spans 2 gives (0,1), (0,2), (1,1) and (1,2).
            // Positions beyond the heights or widths lists are skipped, so no cell is made without
            // a row and column to hold it.
            for (int row = split.rowIndex; row < split.rowIndex + split.rowSpan; ++row) {
                for (int column = split.colIndex; column < split.colIndex + split.colSpan;
                     ++column) {
                    if (row >= 0 && row < rows && column >= 0 && column < columns)
                        cells.append(GridCell::at(row, column));
                }
            }
            tables.tablesSelectedCells[s].clear();
        }
    }
    notifyListeners();
}

void TableProvider::onCellTap(int row, int column, int table)
{
    TableGroup &tables = model_.table;
    if (tables.isValidIndex(table)) {
        selection_.showBorderContainerFlag(ElementKind::Table, table);
        // Every table is cleared, not just the tapped one, so after a tap at most one table cell
        // is selected on the whole label.
        for (int t = 0; t < tables.size(); ++t) {
            clearMarks(tables.tablesCells[t]);
            tables.tablesSelectedCells[t].clear();
        }
        QList<GridCell> &cells = tables.tablesCells[table];
        if (const int tapped = cellIndexAt(cells, row, column); tapped >= 0) {
            cells[tapped].isTapped = true;
            currentCellText_ = cells[tapped].text;
            tables.textController[table]->text = currentCellText_;
            tables.tablesSelectedCells[table] = {tapped};
        }
        tables.selectedTableCodeIndex = table;
        // A grid position is kept rather than a pointer or list position, so currentCell looks the
        // cell up anew each time and returns nullptr if no cell starts there.
        currentCell_ = QPoint(column, row);
        tables.tableTextFocusNodes[table]->requestFocus();
    }
    notifyListeners();
}

// Unlike a tap, a long press leaves currentCell_ alone, so styling still follows the position last
// tapped while the selection grows.
void TableProvider::onCellLongPress(int row, int column, int table)
{
    TableGroup &tables = model_.table;
    if (tables.isValidIndex(table)) {
        const int previous = tables.selectedTableCodeIndex;
        // Only the table being left is cleared; the pressed table keeps its selection, because the
        // range below starts from its first cell.
        if (previous != table && tables.isValidIndex(previous)) {
            clearMarks(tables.tablesCells[previous]);
            tables.tablesSelectedCells[previous].clear();
        }
        QList<GridCell> &cells = tables.tablesCells[table];
        for (GridCell &cell : cells)
            cell.isTapped = false;
        QList<int> &selection = tables.tablesSelectedCells[table];
        const QList<int> valid = validSelection(selection, cells);
        if (!valid.isEmpty()) {
            // A range from the anchor (the first selected cell) to this one;
            // each cell's own top-left position decides.
            const GridCell anchor = cells[valid.first()];
            // Min and max let the range run in either direction: an anchor at row 2, column 1 and
            // a press at row 0, column 2 give rows 0 to 2 and columns 1 to 2.
            const int top = std::min(anchor.rowIndex, row);
            const int bottom = std::max(anchor.rowIndex, row);
            const int left = std::min(anchor.colIndex, column);
            const int right = std::max(anchor.colIndex, column);
            selection.clear();
            // Marks and positions are rewritten together for the whole table, so cells outside the
            // new range lose an earlier mark.
            for (int i = 0; i < cells.size(); ++i) {
                GridCell &cell = cells[i];
                cell.isLongPressed = cell.rowIndex >= top && cell.rowIndex <= bottom &&
                                     cell.colIndex >= left && cell.colIndex <= right;
                if (cell.isLongPressed)
                    selection.append(i);
            }
        } else if (const int pressed = cellIndexAt(cells, row, column); pressed >= 0) {
            selection.clear();
            GridCell &cell = cells[pressed];
            cell.isLongPressed = !cell.isLongPressed;
            if (cell.isLongPressed)
                selection.append(pressed);
        }
        tables.selectedTableCodeIndex = table;
    }
    notifyListeners();
}

void TableProvider::updateSelectedCellText(const QString &text)
{
    TableGroup &tables = model_.table;
    const int s = tables.selectedTableCodeIndex;
    if (tables.isValidIndex(s)) {
        QList<GridCell> &cells = tables.tablesCells[s];
        const QList<int> selection = validSelection(tables.tablesSelectedCells[s], cells);
        if (!selection.isEmpty()) {
            currentCellText_ = text;
            for (int position : selection)
                cells[position].text = text;
        }
    }
    notifyListeners();
}

void TableProvider::adjustSelectedColumnWidth(double width)
{
    TableGroup &tables = model_.table;
    const int s = tables.selectedTableCodeIndex;
    if (tables.isValidIndex(s)) {
        const QList<GridCell> &cells = tables.tablesCells[s];
        QList<double> &widths = tables.tablesColumnWidths[s];
        // A merged cell sets only the column it starts in: one spanning columns 1 and 2 changes
        // the width of column 1.
        for (int position : validSelection(tables.tablesSelectedCells[s], cells)) {
            const int column = cells[position].colIndex;
            if (column >= 0 && column < widths.size())
                widths[column] = width;
        }
    }
    notifyListeners();
}

void TableProvider::adjustSelectedRowHeight(double height)
{
    TableGroup &tables = model_.table;
    const int s = tables.selectedTableCodeIndex;
    if (tables.isValidIndex(s)) {
        const QList<GridCell> &cells = tables.tablesCells[s];
        QList<double> &heights = tables.tablesRowHeights[s];
        for (int position : validSelection(tables.tablesSelectedCells[s], cells)) {
            const int row = cells[position].rowIndex;
            if (row >= 0 && row < heights.size())
                heights[row] = height;
        }
    }
    notifyListeners();
}

void TableProvider::tableWidth(double lineWidth)
{
    TableGroup &tables = model_.table;
    const int s = tables.selectedTableCodeIndex;
    // The index test has to come first, as the per-table lists may only be read with a valid s.
    if (tables.isValidIndex(s) &&
        !validSelection(tables.tablesSelectedCells[s], tables.tablesCells[s]).isEmpty())
        tables.tableLineWidth[s] = lineWidth;
    notifyListeners();
}

namespace {

// The cell of table s at a grid position (const or not), or nullptr.
template <class Group>
auto *cellOfTable(Group &tables, int s, const std::optional<QPoint> &position)
{
    using Cell = std::remove_reference_t<decltype(tables.tablesCells[s][0])>;
    // The deduced return type needs both returns to have the same pointer type; Cell is const when
    // the group is.
    if (!position || !tables.isValidIndex(s))
        return static_cast<Cell *>(nullptr);
    auto &cells = tables.tablesCells[s];
    const int found = cellIndexAt(cells, position->y(), position->x());
    return found >= 0 ? &cells[found] : static_cast<Cell *>(nullptr);
}

} // namespace

// The pointer leads into the table's cell list, so it must not be kept across a change to that
// list.
GridCell *TableProvider::currentCellOfSelectedTable()
{
    return cellOfTable(model_.table, model_.table.selectedTableCodeIndex, currentCell_);
}

const GridCell *TableProvider::currentCell() const
{
    const TableGroup &tables = model_.table;
    return cellOfTable(tables, tables.selectedTableCodeIndex, currentCell_);
}

template <class F> void TableProvider::changeCurrentCell(F &&f)
{
    if (GridCell *cell = currentCellOfSelectedTable())
        f(*cell);
    notifyListeners();
}

QList<ElementMenuItem> TableProvider::generateMenuItems()
{
    QList<ElementMenuItem> items;
    // Gives eleven entries. Each action holds its own size by value and the provider by pointer,
    // so the provider must outlive the items. The cell is looked up when the action runs, not when
    // the menu is built.
    for (int size = 10; size <= 60; size += 5) {
        items.append({QString::number(size), [this, size] {
                          changeCurrentCell([size](GridCell &cell) { cell.fontSize = size; });
                      }});
    }
    return items;
}

void TableProvider::tableToggleBold()
{
    changeCurrentCell([](GridCell &cell) { cell.isBold = !cell.isBold; });
}

void TableProvider::tableToggleItalic()
{
    changeCurrentCell([](GridCell &cell) { cell.isItalic = !cell.isItalic; });
}

void TableProvider::tableToggleUnderline()
{
    changeCurrentCell([](GridCell &cell) { cell.isUnderline = !cell.isUnderline; });
}

void TableProvider::changeAlignment(CellAlignment alignment, TextAlignment textAlign)
{
    changeCurrentCell([alignment, textAlign](GridCell &cell) {
        cell.alignment = alignment;
        cell.textAlign = textAlign;
    });
}

void TableProvider::handleResizeGesture(QPointF delta, int i)
{
    TableGroup &tables = model_.table;
    if (i == tables.selectedTableCodeIndex && tables.isValidIndex(i)) {
        // The full delta goes to each column, so a drag of 10 widens a three-column table by 30. A
        // width of 105 dragged by -20 stops at 100.
        for (double &width : tables.tablesColumnWidths[i])
            width = std::max(kNewColumnWidth, width + delta.x());
        for (double &height : tables.tablesRowHeights[i])
            height = std::max(kNewRowHeight, height + delta.y());
    }
    notifyListeners();
}
