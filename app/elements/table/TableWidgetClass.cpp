// SPDX-License-Identifier: Apache-2.0
#include "elements/table/TableWidgetClass.h"

#include "label/model/LabelModel.h"

#include <QPainter>

#include <utility>

// Draws a table element of the label and finds which of its cells lies under a point. Both jobs
// build a CustomGridTable from the model's lists for that table, and both shift by gridOrigin, so
// drawing and hit testing agree on where the grid lies. The view learns at construction whether
// its table is selected, so a change of selection needs a new view.
TableWidgetClass::TableWidgetClass(CustomGridTable grid, bool selectedTable)
    : grid_(std::move(grid)), selectedTable_(selectedTable)
{
}

QSizeF TableWidgetClass::boxSize() const
{
    // The border is added on both sides: a grid of 300 by 150 gives a box of 306 by 156.
    return grid_.size().grownBy({kBorderWidth, kBorderWidth, kBorderWidth, kBorderWidth});
}

void TableWidgetClass::paint(QPainter &painter) const
{
    painter.save();
    painter.translate(gridOrigin());
    grid_.paint(painter);
    painter.restore();
}

void TableWidgetClass::paintSelection(QPainter &painter) const
{
    if (!selectedTable_)
        return;
    painter.save();
    painter.translate(gridOrigin());
    grid_.paintHighlights(painter);
    painter.restore();
}

namespace {

CustomGridTable gridOf(const TableGroup &tables, int i)
{
    return CustomGridTable(tables.tablesCells[i], tables.tablesColumnWidths[i],
                           tables.tablesRowHeights[i], tables.tableLineWidth[i]);
}

} // namespace

std::unique_ptr<ElementView> tableWidgetDataModel(const LabelModel &model, int i)
{
    const TableGroup &tables = model.table;
    if (!tables.isValidIndex(i))
        return nullptr;
    return std::make_unique<TableWidgetClass>(gridOf(tables, i),
                                              i == tables.selectedTableCodeIndex);
}

std::optional<QPoint> tableCellAt(const LabelModel &model, int i, QPointF boxPoint)
{
    const TableGroup &tables = model.table;
    if (!tables.isValidIndex(i))
        return std::nullopt;
    // A box point of (10, 10) is (7, 7) in the grid. The result is a position in the cell list,
    // turned into row and column below.
    const std::optional<int> cell =
        gridOf(tables, i).cellAt(boxPoint - TableWidgetClass::gridOrigin());
    if (!cell)
        return std::nullopt;
    const GridCell &found = tables.tablesCells[i][*cell];
    return QPoint(found.colIndex, found.rowIndex);
}

void registerTableElementView()
{
    registerElementViewBuilder(ElementKind::Table, &tableWidgetDataModel);
}
