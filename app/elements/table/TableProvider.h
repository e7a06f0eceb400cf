// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "elements/ElementMenuItem.h"
#include "label/CommonFunctionProvider.h"
#include "label/model/GridCell.h"
#include "label/model/TextAlignment.h"
#include "shell/ObservableState.h"

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QString>

#include <optional>

class LabelModel;
class TableGroup;

// The operations on the table elements of the label: add and delete tables,
// add and delete rows and columns, merge and split cells, tap and long-press
// cells, edit the selected cells' text, sizes and the line width, style the
// current cell (the one last tapped), and resize by the handle. The tables
// live in the label model's table group; every operation acts on the
// selected table (selectedTableCodeIndex) and notifies, also when it changed
// nothing.
class TableProvider : public ObservableState {
    Q_OBJECT
  public:
    static constexpr double kNewColumnWidth = 100.0;
    static constexpr double kNewRowHeight = 50.0;
    static constexpr double kNewLineWidth = 2.0;

    explicit TableProvider(QObject *parent = nullptr);
    explicit TableProvider(LabelModel &model, QObject *parent = nullptr);

    // Tables are drawn and saved from now on.
    void setShowTableWidget();
    // Adds a 3 × 3 table below the others and selects it.
    void generateTable();
    // The nine cells of a new table's 3 × 3 grid, row by row.
    static QList<GridCell> _initializeCells();
    // Removes table i; an index outside the list removes nothing.
    void deleteTable(int i);

    void addRow();
    void addColumn();
    // Delete the row (column) of the first selected cell; refused without a
    // selection and for the last row (column).
    void deleteRow();
    void deleteColumn();
    // Merges the selected cells (two or more) into one cell covering their
    // box, grown until no cell reaches out of it. The merged cell starts at
    // the box's top-left corner and keeps the text and style of the first
    // selected cell in row-then-column order.
    void combineCells();
    // Replaces the one selected cell by empty 1 × 1 cells for every grid
    // position it covers.
    void splitCells();

    void onCellTap(int row, int column, int table);
    void onCellLongPress(int row, int column, int table);

    // The text of every selected cell (and the current cell text).
    void updateSelectedCellText(const QString &text);
    void adjustSelectedColumnWidth(double width);
    void adjustSelectedRowHeight(double height);
    // The selected table's line width, only while a cell is selected.
    void tableWidth(double lineWidth);

    // The font sizes 10, 15, … 60 for the current cell.
    QList<ElementMenuItem> generateMenuItems();
    void tableToggleBold();
    void tableToggleItalic();
    void tableToggleUnderline();
    void changeAlignment(CellAlignment alignment, TextAlignment textAlign = TextAlignment::Center);

    // Grows every column by the drag's horizontal delta and every row by its
    // vertical delta (to no less than 100 and 50); table i must be the
    // selected one.
    void handleResizeGesture(QPointF delta, int i);

    // The grid position (row in y, column in x) of the cell last tapped;
    // none before the first tap.
    std::optional<QPoint> currentCellPosition() const { return currentCell_; }
    QString currentCellText() const { return currentCellText_; }
    // The current cell of the selected table, or nullptr when it has none at
    // the current cell position.
    const GridCell *currentCell() const;

  private:
    GridCell *currentCellOfSelectedTable();
    // Applies f to the current cell, if any, then notifies.
    template <class F> void changeCurrentCell(F &&f);

    LabelModel &model_;
    // Used for generateBorderOff and showBorderContainerFlag only.
    CommonFunctionProvider selection_;
    std::optional<QPoint> currentCell_;
    QString currentCellText_;
};
