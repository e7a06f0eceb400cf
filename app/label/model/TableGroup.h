// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/ElementGroup.h"
#include "label/model/GridCell.h"
#include "label/model/InputHandles.h"
#include "label/model/KindState.h"
#include "label/model/ModelFields.h"

#include <QList>
#include <QPointF>
#include <QString>

// The cells of a new table: a 3 × 3 grid, row by row.
QList<GridCell> defaultTableCells(int rows = 3, int columns = 3);

// The lists of the table group (see ModelFields.h); the defaults are those of
// a new element. Tables are never turned, so the kind has no rotation list.
// tablesSelectedCells holds the positions in the table's cell list of its
// selected cells, in the order in which they were selected.
#define OVRINTA_TABLE_FIELDS(X)                                                                    \
    X(tableCodes, tableCode, QString, QStringLiteral("Table"), Stored)                             \
    X(tableOffsets, tableOffset, QPointF, {}, Stored)                                              \
    X(rowCount, rowCount, int, 3, Stored)                                                          \
    X(columnCount, columnCount, int, 3, Stored)                                                    \
    X(tableLineWidth, tableLineWidth, double, 2.0, Stored)                                         \
    X(tablesCells, tablesCell, QList<GridCell>, defaultTableCells(), Stored)                       \
    X(tableTextFocusNodes, tableTextFocusNode, FocusHandleRef, newFocusHandle(), Interface)        \
    X(tablesRowHeights, tablesRowHeight, QList<double>, (QList<double>{50.0, 50.0, 50.0}), Stored) \
    X(tablesColumnWidths, tablesColumnWidth, QList<double>, (QList<double>{100.0, 100.0, 100.0}),  \
      Stored)                                                                                      \
    X(tablesSelectedCells, tablesSelectedCell, QList<int>, {}, Interface)                          \
    X(textController, textController, ContentHolderRef, newContentHolder(), Interface)

OVRINTA_ELEMENT_ENTRY(TableEntry, OVRINTA_TABLE_FIELDS);

class TableGroup : public ElementGroup<TableGroup, TableEntry> {
  public:
    OVRINTA_ELEMENT_COLUMNS(OVRINTA_TABLE_FIELDS)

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
    // The cell text box's focus handles; a touch-down does not request the
    // focus for tables (the kind table's focusOnSelect).
    static constexpr auto focusHandlesMember() { return &TableGroup::tableTextFocusNodes; }
};
