#pragma once

#include "label/model/ElementGroup.h"
#include "label/model/GridCell.h"
#include "label/model/InputHandles.h"
#include "label/model/KindState.h"
#include "label/model/ModelColumn.h"

#include <QList>
#include <QPointF>
#include <QString>

// The cells of a new table: a 3 × 3 grid, row by row.
QList<GridCell> defaultTableCells(int rows = 3, int columns = 3);

// The values of one table element; the defaults are those of a new element.
// Tables are never turned, so the kind has no rotation list.
struct TableEntry {
    QString tableCode = QStringLiteral("Table");
    QPointF tableOffset;
    int rowCount = 3;
    int columnCount = 3;
    double tableLineWidth = 2.0;
    QList<GridCell> tablesCell = defaultTableCells();
    FocusHandleRef tableTextFocusNode = newFocusHandle();
    QList<double> tablesRowHeight = {50.0, 50.0, 50.0};
    QList<double> tablesColumnWidth = {100.0, 100.0, 100.0};
    // Positions in the table's cell list of its selected cells, in the
    // order in which they were selected.
    QList<int> tablesSelectedCell;
    ContentHolderRef textController = newContentHolder();
};

class TableGroup : public ElementGroup<TableGroup, TableEntry> {
  public:
    ModelColumn<QString> tableCodes;
    ModelColumn<QPointF> tableOffsets;
    ModelColumn<int> rowCount;
    ModelColumn<int> columnCount;
    ModelColumn<double> tableLineWidth;
    ModelColumn<QList<GridCell>> tablesCells;
    ModelColumn<FocusHandleRef> tableTextFocusNodes;
    ModelColumn<QList<double>> tablesRowHeights;
    ModelColumn<QList<double>> tablesColumnWidths;
    ModelColumn<QList<int>> tablesSelectedCells;
    ModelColumn<ContentHolderRef> textController;

    bool tableBorderFlag = false;
    bool showTableWidget = false;
    bool showTableDataInput = false;
    int selectedTableCodeIndex = -1;

    static constexpr KindStateMembers<TableGroup> state()
    {
        return {&TableGroup::tableBorderFlag, &TableGroup::showTableWidget,
                &TableGroup::showTableDataInput, &TableGroup::selectedTableCodeIndex};
    }
    static constexpr auto offsetsMember() { return &TableGroup::tableOffsets; }
    static constexpr ModelColumn<double> TableGroup::*rotationsMember() { return nullptr; }

    template <class Self, class Visit> static void visitColumns(Self &group, Visit &&visit)
    {
        visit(group.tableCodes, &TableEntry::tableCode);
        visit(group.tableOffsets, &TableEntry::tableOffset);
        visit(group.rowCount, &TableEntry::rowCount);
        visit(group.columnCount, &TableEntry::columnCount);
        visit(group.tableLineWidth, &TableEntry::tableLineWidth);
        visit(group.tablesCells, &TableEntry::tablesCell);
        visit(group.tableTextFocusNodes, &TableEntry::tableTextFocusNode);
        visit(group.tablesRowHeights, &TableEntry::tablesRowHeight);
        visit(group.tablesColumnWidths, &TableEntry::tablesColumnWidth);
        visit(group.tablesSelectedCells, &TableEntry::tablesSelectedCell);
        visit(group.textController, &TableEntry::textController);
    }
};
