// SPDX-License-Identifier: Apache-2.0
// The table operations: adding and deleting tables, rows and columns, range
// selection, merging and splitting, the current cell's style, the resize
// handle, and the grid invariants after random sequences of operations.
#include "composition/ElementKindRegistration.h"
#include "elements/table/CustomGridTable.h"
#include "elements/table/TableProvider.h"
#include "elements/table/TableWidgetClass.h"
#include "label/CommonFunctionProvider.h"
#include "label/LabelDrawing.h"
#include "label/model/LabelModel.h"
#include "support/GuiApplication.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>

namespace {

// A cell as "r,c rowSpan×colSpan text", with "*" for tapped and "+" for
// long-pressed; a table as its cells sorted by position.
QString describe(const GridCell &cell)
{
    // A merged and tapped cell reads "1,1 2x2 11*". The text and its two marks go in through one
    // arg call, so a cell text that itself contains a place marker is not filled in again.
    // Trimming removes the space left behind by an empty cell, giving "1,1 1x1".
    return QStringLiteral("%1,%2 %3x%4 %5%6%7")
        .arg(cell.rowIndex)
        .arg(cell.colIndex)
        .arg(cell.rowSpan)
        .arg(cell.colSpan)
        .arg(cell.text, cell.isTapped ? QStringLiteral("*") : QString(),
             cell.isLongPressed ? QStringLiteral("+") : QString())
        .trimmed();
}

QStringList describe(const QList<GridCell> &cells)
{
    // Merging and splitting may change the order of the list, so cells are compared by position.
    // The sort works on a copy because the selection stores indexes into the original list, which
    // must keep its order.
    QList<GridCell> sorted = cells;
    std::sort(sorted.begin(), sorted.end(), [](const GridCell &a, const GridCell &b) {
        return std::pair(a.rowIndex, a.colIndex) < std::pair(b.rowIndex, b.colIndex);
    });
    QStringList lines;
    for (const GridCell &cell : sorted)
        lines.append(describe(cell));
    return lines;
}

// What is wrong with table t, or nothing: the invariants of every table,
// among them that every grid position is covered by exactly one cell.
std::string invariantFault(const TableGroup &tables, int t)
{
    // Returns the first fault as text, or an empty string. The checks build on one another: the
    // counts must agree with the lists before a grid is laid out, and a cell must lie inside it
    // before its positions are marked.
    const QList<GridCell> &cells = tables.tablesCells[t];
    const int rows = int(tables.tablesRowHeights[t].size());
    const int columns = int(tables.tablesColumnWidths[t].size());
    if (tables.rowCount[t] != rows || tables.columnCount[t] != columns)
        return "rowCount or columnCount differs from the lists";
    if (rows < 1 || columns < 1)
        return "a table without rows or columns";
    // One slot per grid position, row by row, holding the index of the covering cell or -1. With
    // three columns the position 1,2 is slot 1 × 3 + 2 = 5.
    std::vector<int> owner(std::size_t(rows * columns), -1);
    for (int i = 0; i < cells.size(); ++i) {
        const GridCell &cell = cells[i];
        // This has to come before the marking loops: a span that runs past the last row or column
        // would write outside the vector.
        if (cell.rowSpan < 1 || cell.colSpan < 1 || cell.rowIndex < 0 || cell.colIndex < 0 ||
            cell.rowIndex + cell.rowSpan > rows || cell.colIndex + cell.colSpan > columns)
            return "cell outside the grid: " + describe(cell).toStdString();
        for (int r = cell.rowIndex; r < cell.rowIndex + cell.rowSpan; ++r) {
            for (int c = cell.colIndex; c < cell.colIndex + cell.colSpan; ++c) {
                int &slot = owner[std::size_t(r * columns + c)];
                // A slot that is already taken means two cells claim the position. Together with
                // the search for leftover -1 values below, this proves that each position is
                // covered exactly once.
                if (slot >= 0)
                    return "cells overlap at " + std::to_string(r) + "," + std::to_string(c);
                slot = i;
            }
        }
    }
    if (std::count(owner.begin(), owner.end(), -1) > 0)
        return "a grid position without a cell";
    std::set<int> seen;
    // Selected cells are stored as indexes into the cell list, so removing cells can leave them
    // stale. An index out of range is a fault, and so is a duplicate, which the failed insertion
    // into the set reveals.
    for (int position : tables.tablesSelectedCells[t]) {
        if (position < 0 || position >= cells.size() || !seen.insert(position).second)
            return "the selection names a cell that is not there";
    }
    return {};
}

// The helpers are public because the steps of a GridCase are lambdas outside the class that
// receive the fixture by reference and may call pick.
class TableGrid : public testing::Test {
  public:
    void SetUp() override
    {
        ensureGuiApplication();
        registerElementKinds();
    }

    // The selected table's cells.
    QList<GridCell> &cells() { return model.table.tablesCells[model.table.selectedTableCodeIndex]; }
    QStringList grid() { return describe(cells()); }
    // Finds a cell by the position where it starts. A position covered by a merged cell that
    // begins elsewhere matches nothing and leaves the grid as it was.
    void name(int row, int column, const QString &text)
    {
        for (GridCell &cell : cells()) {
            if (cell.rowIndex == row && cell.colIndex == column)
                cell.text = text;
        }
    }
    // Selects cells one by one, in the given order, as long presses could.
    void pick(std::initializer_list<QPoint> positions)
    {
        // Writes the mark and the selection straight into the model, without going through the
        // provider. That permits a selection in an order and shape that tapping and long-pressing
        // a range would not produce. In each point x is the column and y the row.
        QList<int> &selection = model.table.tablesSelectedCells[model.table.selectedTableCodeIndex];
        for (QPoint position : positions) {
            for (int i = 0; i < cells().size(); ++i) {
                if (cells()[i].rowIndex == position.y() && cells()[i].colIndex == position.x()) {
                    cells()[i].isLongPressed = true;
                    selection.append(i);
                }
            }
        }
    }
    // A 3 × 3 table whose cells are named by their positions ("00" … "22").
    void namedTable()
    {
        tables.setShowTableWidget();
        tables.generateTable();
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column)
                name(row, column, QString::number(row) + QString::number(column));
        }
    }

    // The model must stay declared first: both providers are built with a reference to it, and
    // members are constructed in order of declaration and destroyed in reverse.
    LabelModel model;
    TableProvider tables{model};
    CommonFunctionProvider common{model};
};

TEST_F(TableGrid, aNewTableIsAThreeByThreeGridOfEmptyCellsAtFiveDown)
{
    // The spy is connected before the two calls, so the count of 2 means one notification from
    // showing the table widget and one from adding the table.
    QSignalSpy notified(&tables, &ObservableState::changed);
    tables.setShowTableWidget();
    tables.generateTable();
    EXPECT_EQ(notified.count(), 2);
    const TableGroup &group = model.table;
    EXPECT_TRUE(group.showTableWidget);
    EXPECT_TRUE(group.tableBorderFlag);
    EXPECT_TRUE(group.showTableDataInput);
    EXPECT_EQ(group.selectedTableCodeIndex, 0);
    EXPECT_EQ(group.tableCodes[0], QStringLiteral("Table"));
    EXPECT_EQ(group.tableOffsets[0], QPointF(0, 5));
    EXPECT_EQ(group.tableLineWidth[0], 2.0);
    EXPECT_EQ(group.rowCount[0], 3);
    EXPECT_EQ(group.columnCount[0], 3);
    EXPECT_EQ(group.tablesColumnWidths[0], (QList<double>{100, 100, 100}));
    EXPECT_EQ(group.tablesRowHeights[0], (QList<double>{50, 50, 50}));
    ASSERT_EQ(group.tablesCells[0].size(), 9);
    // New cells are listed row by row, so index i lies in row i / 3 and column i % 3: index 5 is
    // row 1, column 2. Other tests rely on this when they read cells by index.
    for (int i = 0; i < 9; ++i) {
        const GridCell &cell = group.tablesCells[0][i];
        EXPECT_EQ(cell.rowIndex, i / 3);
        EXPECT_EQ(cell.colIndex, i % 3);
        EXPECT_TRUE(cell.text.isEmpty());
        EXPECT_EQ(cell.fontSize, 14.0);
    }
    const CustomGridTable grid(group.tablesCells[0], group.tablesColumnWidths[0],
                               group.tablesRowHeights[0], 2.0);
    // The size is the sum of the columns and rows, 3 × 100 by 3 × 50. The line width of 2 adds
    // nothing, since lines are drawn inside the cells.
    EXPECT_EQ(grid.size(), QSizeF(300, 150));
    EXPECT_TRUE(invariantFault(group, 0).empty());

    tables.generateTable();
    // The second table is placed another 5 units down, so it does not hide the first one
    // completely, and it becomes the selected one.
    EXPECT_EQ(group.tableOffsets[1], QPointF(0, 10));
    EXPECT_EQ(group.selectedTableCodeIndex, 1);
}

// One case: operations on a named 3 × 3 table and the grid they leave.
struct GridCase {
    const char *name;
    // The steps are stored as functions because the cases are created before a fixture exists. The
    // fixture and its provider are handed over when the test runs.
    std::function<void(TableGrid &, TableProvider &)> steps;
    QStringList expected;
    int rows;
    int columns;
};

class TableGridCases : public TableGrid, public testing::WithParamInterface<GridCase> {};

TEST_P(TableGridCases, leaveTheExpectedGrid)
{
    // A case starts from the nine named cells, applies its steps and compares the whole grid,
    // marks included. Checking the counts and the invariants as well catches a table whose cells
    // look right while its row or column lists have drifted.
    namedTable();
    GetParam().steps(*this, tables);
    EXPECT_EQ(grid(), GetParam().expected);
    const int s = model.table.selectedTableCodeIndex;
    EXPECT_EQ(model.table.rowCount[s], GetParam().rows);
    EXPECT_EQ(model.table.columnCount[s], GetParam().columns);
    const std::string fault = invariantFault(model.table, s);
    EXPECT_TRUE(fault.empty()) << fault;
}

QStringList lines(std::initializer_list<const char *> items)
{
    QStringList result;
    for (const char *item : items)
        result.append(QString::fromUtf8(item));
    return result;
}

INSTANTIATE_TEST_SUITE_P(Operations, TableGridCases,
                         testing::Values(
                             GridCase{"tapThenLongPressSelectsTheRange",
                                      [](TableGrid &, TableProvider &op) {
                                          // The arguments are row, column and table. The tap sets
                                          // one corner of the range and the long press the
                                          // opposite one; the tapped cell then carries the
                                          // long-press mark like the rest, not its tap mark.
                                          op.onCellTap(1, 1, 0);
                                          op.onCellLongPress(2, 2, 0);
                                      },
                                      lines({"0,0 1x1 00", "0,1 1x1 01", "0,2 1x1 02", "1,0 1x1 10",
                                             "1,1 1x1 11+", "1,2 1x1 12+", "2,0 1x1 20",
                                             "2,1 1x1 21+", "2,2 1x1 22+"}),
                                      3, 3},
                             GridCase{"aRangeRunsInEitherDirection",
                                      [](TableGrid &, TableProvider &op) {
                                          // The range goes from row 2 back to row 1 and from
                                          // column 2 back to column 0, so the corners have to be
                                          // put in order first. It covers the six cells of the two
                                          // lower rows.
                                          op.onCellTap(2, 2, 0);
                                          op.onCellLongPress(1, 0, 0);
                                      },
                                      lines({"0,0 1x1 00", "0,1 1x1 01", "0,2 1x1 02",
                                             "1,0 1x1 10+", "1,1 1x1 11+", "1,2 1x1 12+",
                                             "2,0 1x1 20+", "2,1 1x1 21+", "2,2 1x1 22+"}),
                                      3, 3},
                             GridCase{"mergingTwoByTwoKeepsTheTextOfTheTopLeftCell",
                                      [](TableGrid &, TableProvider &op) {
                                          op.onCellTap(1, 1, 0);
                                          op.onCellLongPress(2, 2, 0);
                                          // The four cells 11, 12, 21 and 22 become a single cell
                                          // of span 2 × 2, and the other three are removed from
                                          // the list. No mark remains afterwards, so a further
                                          // operation needs a new selection.
                                          op.combineCells();
                                      },
                                      lines({"0,0 1x1 00", "0,1 1x1 01", "0,2 1x1 02", "1,0 1x1 10",
                                             "1,1 2x2 11", "2,0 1x1 20"}),
                                      3, 3},
                             GridCase{
                                 "splittingTheMergedCellGivesFourEmptyCells",
                                 [](TableGrid &, TableProvider &op) {
                                     op.onCellTap(1, 1, 0);
                                     op.onCellLongPress(2, 2, 0);
                                     op.combineCells();
                                     // The merge cleared the selection, so the merged cell must be
                                     // tapped again before it can be split. Splitting does not
                                     // bring back the old texts: even the top-left cell loses its
                                     // "11".
                                     op.onCellTap(1, 1, 0);
                                     op.splitCells();
                                 },
                                 lines({"0,0 1x1 00", "0,1 1x1 01", "0,2 1x1 02", "1,0 1x1 10",
                                        "1,1 1x1", "1,2 1x1", "2,0 1x1 20", "2,1 1x1", "2,2 1x1"}),
                                 3, 3},
                             GridCase{"deletingARowShortensASpanCrossingIt",
                                      [](TableGrid &, TableProvider &op) {
                                          op.onCellTap(0, 0, 0);
                                          op.onCellLongPress(1, 0, 0);
                                          op.combineCells();
                                          // The tapped cell 1,1 names row 1 for deletion. The
                                          // merged cell starts in row 0 and merely crosses row 1,
                                          // so it stays with its text and its row span goes from 2
                                          // to 1, while row 2 moves up.
                                          op.onCellTap(1, 1, 0);
                                          op.deleteRow();
                                      },
                                      lines({"0,0 1x1 00", "0,1 1x1 01", "0,2 1x1 02", "1,0 1x1 20",
                                             "1,1 1x1 21", "1,2 1x1 22"}),
                                      2, 3},
                             GridCase{"deletingTheRowWhereAMergedCellStartsShrinksIt",
                                      [](TableGrid &, TableProvider &op) {
                                          op.onCellTap(0, 0, 0);
                                          op.onCellLongPress(2, 0, 0);
                                          op.combineCells();
                                          // The deleted row is the one where the merged cell
                                          // begins. The cell must not vanish with it: its span
                                          // goes from 3 to 2, it still starts at 0,0 and it keeps
                                          // both its text and its tap mark.
                                          op.onCellTap(0, 0, 0);
                                          op.deleteRow();
                                      },
                                      lines({"0,0 2x1 00*", "0,1 1x1 11", "0,2 1x1 12",
                                             "1,1 1x1 21", "1,2 1x1 22"}),
                                      2, 3},
                             GridCase{"deletingTheColumnWhereAMergedCellStartsShrinksIt",
                                      [](TableGrid &, TableProvider &op) {
                                          op.onCellTap(1, 1, 0);
                                          op.onCellLongPress(2, 2, 0);
                                          op.combineCells();
                                          // The merged cell covers columns 1 and 2, so after
                                          // column 1 is deleted it remains at column 1 with a
                                          // column span of 1 and a row span of 2. In row 0 the
                                          // cell 01 is gone and 02 has moved left beside it.
                                          op.onCellTap(1, 1, 0);
                                          op.deleteColumn();
                                      },
                                      lines({"0,0 1x1 00", "0,1 1x1 02", "1,0 1x1 10",
                                             "1,1 2x1 11*", "2,0 1x1 20"}),
                                      3, 2},
                             GridCase{"deletingAColumnShortensASpanCrossingItAndMovesTheRestLeft",
                                      [](TableGrid &, TableProvider &op) {
                                          op.onCellTap(0, 0, 0);
                                          op.onCellLongPress(0, 1, 0);
                                          op.combineCells();
                                          // The tap is in row 2, away from the merged cell, yet
                                          // deleting column 1 affects that cell too because it
                                          // crosses the column. Its column span goes from 2 to 1,
                                          // and what stood in column 2 moves to column 1.
                                          op.onCellTap(2, 1, 0);
                                          op.deleteColumn();
                                      },
                                      lines({"0,0 1x1 00", "0,1 1x1 02", "1,0 1x1 10", "1,1 1x1 12",
                                             "2,0 1x1 20", "2,1 1x1 22"}),
                                      3, 2},
                             GridCase{"deletingWithoutASelectionChangesNothing",
                                      [](TableGrid &, TableProvider &op) {
                                          op.deleteRow();
                                          op.deleteColumn();
                                      },
                                      lines({"0,0 1x1 00", "0,1 1x1 01", "0,2 1x1 02", "1,0 1x1 10",
                                             "1,1 1x1 11", "1,2 1x1 12", "2,0 1x1 20", "2,1 1x1 21",
                                             "2,2 1x1 22"}),
                                      3, 3},
                             GridCase{"theLastRowAndColumnAreRefusedUntilOneIsAdded",
                                      [](TableGrid &, TableProvider &op) {
                                          // The first round leaves 11, 12, 21 and 22, the second
                                          // leaves 22 alone, and in the third both deletions are
                                          // refused because a table keeps at least one row and one
                                          // column. Once a row is added, deleting works again and
                                          // takes the new row.
                                          for (int i = 0; i < 3; ++i) {
                                              op.onCellTap(0, 0, 0);
                                              op.deleteRow();
                                              op.onCellTap(0, 0, 0);
                                              op.deleteColumn();
                                          }
                                          op.addRow();
                                          op.onCellTap(1, 0, 0);
                                          op.deleteRow();
                                      },
                                      lines({"0,0 1x1 22"}), 1, 1},
                             GridCase{
                                 "newRowsAndColumnsArePlainCellsBesideAMergedCell",
                                 [](TableGrid &, TableProvider &op) {
                                     op.onCellTap(1, 1, 0);
                                     op.onCellLongPress(2, 2, 0);
                                     op.combineCells();
                                     // The new row and column do not stretch the merged cell,
                                     // although it reaches the old lower and right edges. Seven
                                     // plain empty cells appear: three from the row, then four
                                     // from the column, which already includes the new row.
                                     op.addRow();
                                     op.addColumn();
                                 },
                                 lines({"0,0 1x1 00", "0,1 1x1 01", "0,2 1x1 02", "0,3 1x1",
                                        "1,0 1x1 10", "1,1 2x2 11", "1,3 1x1", "2,0 1x1 20",
                                        "2,3 1x1", "3,0 1x1", "3,1 1x1", "3,2 1x1", "3,3 1x1"}),
                                 4, 4},
                             GridCase{
                                 "aMergeStartsAtTheBoxCornerWhenTheFirstPickIsNotThere",
                                 [](TableGrid &g, TableProvider &op) {
                                     // The box around the picks covers rows 0 and 1 and columns 0
                                     // and 1. Its corner 0,0 was not picked, but the merged cell
                                     // has to start there or the grid would have a hole. The text
                                     // is that of the first pick, 01.
                                     g.pick({QPoint(1, 0), QPoint(0, 1)}); // (0, 1), then (1, 0)
                                     op.combineCells();
                                 },
                                 lines({"0,0 2x2 01", "0,2 1x1 02", "1,2 1x1 12", "2,0 1x1 20",
                                        "2,1 1x1 21", "2,2 1x1 22"}),
                                 3, 3},
                             GridCase{
                                 "aMergeGrowsOverAMergedCellReachingIntoItsBox",
                                 [](TableGrid &, TableProvider &op) {
                                     // (0, 0) spans rows 0 and 1; the range (1, 1) to (2,
                                     // 0) does not take it, since it starts above.
                                     op.onCellTap(0, 0, 0);
                                     op.onCellLongPress(1, 0, 0);
                                     op.combineCells();
                                     // The range takes the cells 11, 20 and 21, whose box is rows
                                     // 1 and 2 of columns 0 and 1. The earlier merged cell reaches
                                     // into it at 1,0, so the box grows up to row 0 and takes 01
                                     // as well. The result spans 3 × 2 and carries the text of the
                                     // tapped cell 11, not that of the new corner.
                                     op.onCellTap(1, 1, 0);
                                     op.onCellLongPress(2, 0, 0);
                                     op.combineCells();
                                 },
                                 lines({"0,0 3x2 11", "0,2 1x1 02", "1,2 1x1 12", "2,2 1x1 22"}), 3,
                                 3},
                             GridCase{
                                 "combineNeedsTwoCellsAndSplitExactlyOne",
                                 [](TableGrid &, TableProvider &op) {
                                     op.onCellTap(0, 0, 0);
                                     // One selected cell gives nothing to merge, so this call does
                                     // nothing. After the long press two cells are selected, and
                                     // the split in turn does nothing, leaving both with their
                                     // marks and texts.
                                     op.combineCells();
                                     op.onCellLongPress(0, 1, 0);
                                     op.splitCells();
                                 },
                                 lines({"0,0 1x1 00+", "0,1 1x1 01+", "0,2 1x1 02", "1,0 1x1 10",
                                        "1,1 1x1 11", "1,2 1x1 12", "2,0 1x1 20", "2,1 1x1 21",
                                        "2,2 1x1 22"}),
                                 3, 3},
                             GridCase{"aFirstLongPressPicksOneCellAndTheNextARange",
                                      [](TableGrid &, TableProvider &op) {
                                          op.onCellLongPress(2, 0, 0);
                                          op.onCellLongPress(2, 0,
                                                             0); // a range of that one cell
                                          // The starting cell stays 2,0 through both earlier
                                          // presses, so this range runs from there to 0,2 and
                                          // covers the whole table.
                                          op.onCellLongPress(0, 2, 0);
                                      },
                                      lines({"0,0 1x1 00+", "0,1 1x1 01+", "0,2 1x1 02+",
                                             "1,0 1x1 10+", "1,1 1x1 11+", "1,2 1x1 12+",
                                             "2,0 1x1 20+", "2,1 1x1 21+", "2,2 1x1 22+"}),
                                      3, 3},
                             GridCase{"typingGoesToEverySelectedCell",
                                      [](TableGrid &, TableProvider &op) {
                                          op.onCellTap(0, 0, 0);
                                          op.onCellLongPress(1, 1, 0);
                                          // The text replaces what each of the four cells in the
                                          // range held, not just that of the tapped one, and the
                                          // selection remains for further typing.
                                          op.updateSelectedCellText(QStringLiteral("X"));
                                      },
                                      lines({"0,0 1x1 X+", "0,1 1x1 X+", "0,2 1x1 02", "1,0 1x1 X+",
                                             "1,1 1x1 X+", "1,2 1x1 12", "2,0 1x1 20", "2,1 1x1 21",
                                             "2,2 1x1 22"}),
                                      3, 3}),
                         [](const testing::TestParamInfo<GridCase> &each) {
                             // The name becomes part of the test's identifier, where GoogleTest
                             // accepts letters, digits and underscores, and it must be unique
                             // within the suite.
                             return std::string(each.param.name);
                         });

TEST_F(TableGrid, aTapMarksTheCellAndFillsTheTextBoxAndAsksForTheFocus)
{
    namedTable();
    tables.onCellTap(2, 1, 0);
    // Index 7 is row 2, column 1, since 2 × 3 + 1 = 7. It holds both in the sorted description and
    // in the untouched cell list that the selection refers to.
    EXPECT_EQ(grid()[7], QStringLiteral("2,1 1x1 21*"));
    EXPECT_EQ(model.table.tablesSelectedCells[0], QList<int>{7});
    EXPECT_EQ(model.table.textController[0]->text, QStringLiteral("21"));
    EXPECT_EQ(tables.currentCellText(), QStringLiteral("21"));
    // The position is a point with the column as x and the row as y, the reverse of the argument
    // order of onCellTap.
    EXPECT_EQ(tables.currentCellPosition(), QPoint(1, 2));
    EXPECT_TRUE(model.table.tableTextFocusNodes[0]->hasFocusRequest());
    EXPECT_TRUE(model.selectedFlag(ElementKind::Table));
}

TEST_F(TableGrid, selectingAnotherElementClearsEveryTableSelection)
{
    namedTable();
    // The text element has to exist before index 0 of its kind can be selected.
    model.text.append(TextEntry{});
    tables.onCellTap(0, 0, 0);
    tables.onCellLongPress(1, 1, 0);
    common.showBorderContainerFlag(ElementKind::Text, 0);
    EXPECT_TRUE(model.table.tablesSelectedCells[0].isEmpty());
    for (const GridCell &cell : cells())
        EXPECT_FALSE(cell.isTapped || cell.isLongPressed);
}

TEST_F(TableGrid, aLongPressOnAnotherTableClearsTheFirstAndSelectsTheOther)
{
    namedTable();
    tables.generateTable();
    // Adding the second table made it the selected one; this tap brings the selection back to
    // table 0. The long press on table 1 must not use the tapped cell as the start of a range,
    // because a range lies within one table. It therefore selects just the pressed cell.
    tables.onCellTap(1, 1, 0);
    tables.onCellLongPress(0, 0, 1);
    EXPECT_EQ(model.table.selectedTableCodeIndex, 1);
    EXPECT_TRUE(model.table.tablesSelectedCells[0].isEmpty());
    for (const GridCell &cell : model.table.tablesCells[0])
        EXPECT_FALSE(cell.isTapped || cell.isLongPressed);
    EXPECT_EQ(model.table.tablesSelectedCells[1], QList<int>{0});
    EXPECT_TRUE(model.table.tablesCells[1][0].isLongPressed);
}

TEST_F(TableGrid, deletingTablesMovesTheSelectedIndex)
{
    const struct {
        int tables;
        int selected;
        int deleted;
        int selectedAfter;
        int countAfter;
    } cases[] = {
        {3, 2, 2, 1, 2},  // the selected last one: the one before it
        {3, 2, 0, 1, 2},  // one before the selected: it moves down with it
        {3, 0, 2, 0, 2},  // one after the selected: unchanged
        {3, 0, 0, 0, 2},  // the selected first one: still the first
        {1, 0, 0, -1, 0}, // the only one: none
        {2, 1, 5, 1, 2},  // outside the list: nothing
        {2, 1, -1, 1, 2},
    };
    for (const auto &c : cases) {
        LabelModel fresh;
        TableProvider provider(fresh);
        for (int i = 0; i < c.tables; ++i)
            provider.generateTable();
        // Adding tables leaves the last one selected, so the case sets its own starting index. The
        // spy is created after that and sees nothing but the deletion.
        fresh.table.selectedTableCodeIndex = c.selected;
        QSignalSpy notified(&provider, &ObservableState::changed);
        provider.deleteTable(c.deleted);
        // The notification comes even when the index is outside the list and nothing is deleted,
        // so the last two rows expect it as well.
        EXPECT_EQ(notified.count(), 1);
        EXPECT_EQ(fresh.table.selectedTableCodeIndex, c.selectedAfter) << c.deleted;
        EXPECT_EQ(fresh.table.size(), c.countAfter) << c.deleted;
        // A table is spread over parallel lists with one entry each. Deleting must shorten them
        // all, or the entries of later tables would no longer line up.
        const QList<qsizetype> lengths = fresh.table.columnLengths();
        EXPECT_TRUE(std::all_of(lengths.begin(), lengths.end(),
                                [&](qsizetype n) { return n == c.countAfter; }));
    }
}

TEST_F(TableGrid, theResizeHandleGrowsEveryColumnAndRowAndClamps)
{
    tables.generateTable();
    tables.generateTable();
    // The two lists are replaced by hand, so the counts must be set with them. The second table is
    // the selected one, having been added last.
    model.table.tablesColumnWidths[1] = {100, 150};
    model.table.tablesRowHeights[1] = {50, 60};
    model.table.columnCount[1] = 2;
    model.table.rowCount[1] = 2;
    // The horizontal movement is added to each column and the vertical one to each row. 150 - 30
    // gives 120, but 100 - 30 would be 70 and is held at 100. The rows grow by 10 each.
    tables.handleResizeGesture({-30, 10}, 1);
    EXPECT_EQ(model.table.tablesColumnWidths[1], (QList<double>{100, 120}));
    EXPECT_EQ(model.table.tablesRowHeights[1], (QList<double>{60, 70}));
    EXPECT_EQ(model.table.tableLineWidth[1], 2.0);

    // Only the selected table follows its handle.
    tables.handleResizeGesture({50, 50}, 0);
    EXPECT_EQ(model.table.tablesColumnWidths[0], (QList<double>{100, 100, 100}));
}

TEST_F(TableGrid, sizesAndLineWidthFollowTheSelectionOnly)
{
    namedTable();
    // Nothing is selected yet, so these three calls must leave the table as it is. The same values
    // are used again below, where the selection is the one difference.
    tables.tableWidth(6);
    tables.adjustSelectedColumnWidth(200);
    tables.adjustSelectedRowHeight(80);
    EXPECT_EQ(model.table.tableLineWidth[0], 2.0);
    EXPECT_EQ(model.table.tablesColumnWidths[0], (QList<double>{100, 100, 100}));

    // The range covers column 1 in rows 0 and 1. The width therefore reaches one column and the
    // height two rows, and the third row keeps its 50. The line width belongs to the whole table
    // but still needs a selection to change.
    tables.onCellTap(0, 1, 0);
    tables.onCellLongPress(1, 1, 0);
    tables.tableWidth(6);
    tables.adjustSelectedColumnWidth(200);
    tables.adjustSelectedRowHeight(80);
    EXPECT_EQ(model.table.tableLineWidth[0], 6.0);
    EXPECT_EQ(model.table.tablesColumnWidths[0], (QList<double>{100, 200, 100}));
    EXPECT_EQ(model.table.tablesRowHeights[0], (QList<double>{80, 80, 50}));
}

TEST_F(TableGrid, styleOperationsActOnTheCurrentCellOnly)
{
    namedTable();
    // Before any tap there is no current cell.
    tables.tableToggleBold();
    tables.changeAlignment(CellAlignment::BottomCenter);
    for (const GridCell &cell : cells())
        EXPECT_FALSE(cell.isBold || cell.alignment != CellAlignment::Center);
    EXPECT_EQ(tables.currentCell(), nullptr);

    tables.onCellTap(0, 0, 0);
    tables.onCellLongPress(1, 1, 0); // the style still goes to (0, 0)
    tables.tableToggleBold();
    tables.tableToggleItalic();
    // Toggling twice returns to the start, which shows that underline is switched and not merely
    // set.
    tables.tableToggleUnderline();
    tables.tableToggleUnderline();
    tables.changeAlignment(CellAlignment::CenterRight, TextAlignment::Right);
    // The menu offers font sizes as captions with an action. Index 4 is 30, as steps of 5 from 10
    // give, and choosing it changes the current cell at once.
    const QList<ElementMenuItem> sizes = tables.generateMenuItems();
    ASSERT_EQ(sizes.size(), 11);
    EXPECT_EQ(sizes.first().caption, QStringLiteral("10"));
    EXPECT_EQ(sizes.last().caption, QStringLiteral("60"));
    sizes[4].choose();
    // The reference points into the cell list and is used before the merge below, which removes
    // cells and could leave it dangling.
    const GridCell &current = cells()[0];
    EXPECT_TRUE(current.isBold);
    EXPECT_TRUE(current.isItalic);
    EXPECT_FALSE(current.isUnderline);
    EXPECT_EQ(current.alignment, CellAlignment::CenterRight);
    EXPECT_EQ(current.textAlign, TextAlignment::Right);
    EXPECT_EQ(current.fontSize, 30.0);
    EXPECT_FALSE(cells()[4].isBold);

    // Merged away, the current position has no cell: nothing changes.
    tables.onCellTap(0, 1, 0);
    // The merge puts the combined cell at 0,0, while the current position stays at the tapped row
    // 0, column 1. No cell starts there now, so currentCell gives a null pointer and callers must
    // be ready for it.
    tables.onCellLongPress(0, 0, 0);
    tables.combineCells();
    ASSERT_EQ(tables.currentCellPosition(), QPoint(1, 0));
    EXPECT_EQ(tables.currentCell(), nullptr);
    const QStringList before = grid();
    tables.tableToggleBold();
    sizes[0].choose();
    EXPECT_EQ(grid(), before);
}

TEST_F(TableGrid, theGridPlacesMergedCellsOverTheirRowsAndColumns)
{
    QList<GridCell> cells = {GridCell::at(0, 0), GridCell::at(0, 1), GridCell::at(1, 0)};
    // A row span of 2 makes the second cell cover row 1 of column 1, which is why three cells fill
    // this grid of two rows and two columns.
    cells[1].rowSpan = 2;
    const CustomGridTable grid(cells, {100, 120}, {50, 60}, 2);
    EXPECT_EQ(grid.size(), QSizeF(220, 110));
    // The left edge is the width of column 0, and the height is the sum of both rows, 50 + 60.
    EXPECT_EQ(grid.cellRect(cells[1]), QRectF(100, 0, 120, 110));
    // The point lies in row 1, where no cell starts in column 1, so the merged cell above must be
    // found. The result is an index into the list, not a position; x = 230 is past the total width
    // of 220 and gives none.
    EXPECT_EQ(grid.cellAt({150, 100}), 1);
    EXPECT_EQ(grid.cellAt({50, 80}), 2);
    EXPECT_EQ(grid.cellAt({230, 10}), std::nullopt);
}

// Pixels of a one-table label drawn at 1:1, with or without the selection.
QImage drawn(const LabelModel &model, LabelLayers layers)
{
    // A new QImage has undefined contents, so the white pixels tested later come from drawLabel
    // itself.
    QImage image(400, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    drawLabel(painter, model, QSizeF(400, 200), layers);
    return image;
}

TEST_F(TableGrid, highlightsAreDrawnOnScreenButNeverInACapture)
{
    tables.setShowTableWidget();
    tables.generateTable();
    model.table.tableOffsets[0] = {0, 0};
    tables.onCellTap(1, 2, 0);
    // The mark is set directly because a real long press would turn the tap into a range and
    // remove its mark. This way both colours can be seen in one picture. Index 8 is row 2, column
    // 2.
    cells()[8].isLongPressed = true;
    // The grid's origin is the margin plus the border: (8, 8).
    const QPoint tapped(8 + 250, 8 + 75);
    const QPoint longPressed(8 + 250, 8 + 125);
    // The same model is drawn twice, and the Selection layer is the one difference. The probes sit
    // in the middle of their cells, at x 250 and y 75 or 125, clear of lines and of any text.
    const QImage screen = drawn(model, LabelLayer::Elements | LabelLayer::Selection);
    EXPECT_EQ(screen.pixel(tapped), QColor(0x90, 0xCA, 0xF9).rgb());
    EXPECT_EQ(screen.pixel(longPressed), QColor(0xA5, 0xD6, 0xA7).rgb());
    EXPECT_EQ(screen.pixel(8 + 50, 8 + 25), QColor(Qt::white).rgb());
    const QImage capture = drawn(model, LabelLayer::Elements);
    EXPECT_EQ(capture.pixel(tapped), QColor(Qt::white).rgb());
    EXPECT_EQ(capture.pixel(longPressed), QColor(Qt::white).rgb());
    // The line between two cells is twice the line width, the frame once.
    EXPECT_EQ(capture.pixel(8 + 98, 8 + 25), QColor(Qt::black).rgb());
    EXPECT_EQ(capture.pixel(8 + 101, 8 + 25), QColor(Qt::black).rgb());
    EXPECT_EQ(capture.pixel(8 + 97, 8 + 25), QColor(Qt::white).rgb());
    EXPECT_EQ(capture.pixel(8 + 102, 8 + 25), QColor(Qt::white).rgb());
    EXPECT_EQ(capture.pixel(8, 8 + 25), QColor(Qt::black).rgb());
    EXPECT_EQ(capture.pixel(8 + 2, 8 + 25), QColor(Qt::white).rgb());
}

// Random sequences of every operation on two tables, with and without row
// and column deletions; after each step every table keeps the invariants,
// every grid position covered by exactly one cell.
void randomSequences(bool withDeletions)
{
    ensureGuiApplication();
    // Fixed seeds let a failure be repeated with the same standard library; the two modes use
    // different ones. The generator runs on through all sequences, while each sequence gets a
    // fresh model.
    std::mt19937 random(withDeletions ? 20261216 : 1216);
    for (int sequence = 0; sequence < 1000; ++sequence) {
        LabelModel model;
        TableProvider tables(model);
        tables.generateTable();
        tables.generateTable();
        const auto pick = [&random](int n) {
            // Gives a number from 0 to n - 1. The guard keeps the upper bound from falling below
            // 0, which the distribution does not allow.
            return std::uniform_int_distribution<int>(0, std::max(0, n - 1))(random);
        };
        QStringList trail;
        for (int step = 0; step < 60; ++step) {
            // With two tables the first pick gives 0, 1 or 2, and about one time in ten 1 is taken
            // off, so t runs from -1 to 2. Indexes just outside the list are wanted here: the
            // operations must ignore them without harm.
            const int t = pick(int(model.table.size()) + 1) - (pick(10) == 0 ? 1 : 0);
            // One is added so that row and column can also fall just past the last one. For a
            // table that does not exist the range is 0 to 3.
            const int rows = model.table.isValidIndex(t) ? model.table.rowCount[t] + 1 : 4;
            const int columns = model.table.isValidIndex(t) ? model.table.columnCount[t] + 1 : 4;
            const int row = pick(rows);
            const int column = pick(columns);
            // Deletions have the two highest numbers, so a smaller range leaves them out. Tapping
            // and long-pressing have two numbers each, which makes selections frequent enough for
            // merging, splitting and deleting to find something to work on.
            const int operation = pick(withDeletions ? 11 : 9);
            // Records the operation and its position before it runs, so a failure message lists
            // the steps up to the one that broke the table. Row, column and table are written down
            // even for operations that do not use them.
            trail.append(QStringLiteral("%1(%2,%3,%4)").arg(operation).arg(row).arg(column).arg(t));
            switch (operation) {
            case 0:
            case 1:
                tables.onCellTap(row, column, t);
                break;
            case 2:
            case 3:
                tables.onCellLongPress(row, column, t);
                break;
            case 4:
                tables.combineCells();
                break;
            case 5:
                tables.splitCells();
                break;
            case 6:
                pick(2) ? tables.addRow() : tables.addColumn();
                break;
            case 7:
                tables.handleResizeGesture({double(pick(41) - 20), double(pick(41) - 20)}, t);
                break;
            case 8:
                tables.updateSelectedCellText(QString::number(step));
                break;
            case 9:
                tables.deleteRow();
                break;
            case 10:
                tables.deleteColumn();
                break;
            }
            // Both tables are checked, not just the one acted on, so an operation that damages the
            // other table is caught at the step that did it.
            for (int each = 0; each < model.table.size(); ++each) {
                const std::string fault = invariantFault(model.table, each);
                // ASSERT_TRUE returns from the function it stands in, which must be void. Here
                // that ends all remaining sequences, so the first fault is reported without a
                // flood of later ones.
                ASSERT_TRUE(fault.empty())
                    << fault << " in table " << each << " after " << trail.join(' ').toStdString();
            }
        }
    }
}

TEST(TableInvariants, holdAfterRandomOperations)
{
    randomSequences(true);
}

// Without deletions a table never loses rows or columns, so merged cells and grids can grow larger
// than in the other mode. Each mode runs 1000 sequences of 60 steps.
TEST(TableInvariants, keepEveryPositionCoveredWithoutDeletions)
{
    randomSequences(false);
}

} // namespace
