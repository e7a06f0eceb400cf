// SPDX-License-Identifier: Apache-2.0
// The table kind's core part, registered when the core library loads.
#include "elements/table/TableWidgetClass.h"
#include "label/ElementKindRegistrars.h"
#include "label/model/LabelModel.h"
#include "records/ElementRecordRules.h"

namespace {

using W = WidgetContainerModelClass;

// Cells that a drawing can rely on: inside the grid, spans of at least one.
bool tableFits(const LabelModel &model, qsizetype i, RecordError &error)
{
    // The index must be valid in every list of the group, as no bounds are checked here.
    const TableGroup &tables = model.table;
    const int rows = tables.rowCount[i];
    const int columns = tables.columnCount[i];
    // The counts and the size lists describe the same grid, so 3 rows need exactly 3 heights. A
    // grid without rows or columns is refused.
    if (rows < 1 || columns < 1 || rows != tables.tablesRowHeights[i].size() ||
        columns != tables.tablesColumnWidths[i].size()) {
        error.message = QStringLiteral("the table's row and column counts do not match its "
                                       "row heights and column widths");
        return false;
    }
    for (const GridCell &cell : tables.tablesCells[i]) {
        // The far edge may touch the grid's end but not pass it: in 3 rows, a cell at row 2 with
        // span 1 ends at 3 and fits, while span 2 ends at 4 and is refused.
        if (cell.rowSpan < 1 || cell.colSpan < 1 || cell.rowIndex < 0 || cell.colIndex < 0 ||
            cell.rowIndex + cell.rowSpan > rows || cell.colIndex + cell.colSpan > columns) {
            error.message = QStringLiteral("a table cell lies outside its grid");
            return false;
        }
    }
    return true;
}

ElementRecordRules tableRecordRules()
{
    ElementRecordRules rules;
    // The size lists given here hold three entries each, so they pass tableFits() only with a row
    // count and a column count of 3.
    rules.bindings = {
        {"tableCodes", &W::contentData},
        {"tableOffsets", OffsetColumn{}},
        {"rowCount", &W::rowCount, true},
        {"columnCount", &W::columnCount, true},
        {"tableLineWidth", &W::widgetLineWidth, false, 2.0},
        {"tablesCells", &W::tablesCells, true},
        {"tablesRowHeights", &W::tablesRowHeights, false,
         QVariant::fromValue(QList<double>{50.0, 50.0, 50.0})},
        {"tablesColumnWidths", &W::tablesColumnWidths, false,
         QVariant::fromValue(QList<double>{100.0, 100.0, 100.0})},
    };
    // The check reads the model by index, so it judges values already placed there and not the raw
    // record.
    rules.readBackCheck = &tableFits;
    return rules;
}

// The kind's view and its template rules.
void registerTableElementKind()
{
    registerTableElementView();
    registerElementRecordRules(ElementKind::Table, tableRecordRules());
}

// Initialising this constant hands over the registration function at load time, without a call
// from elsewhere.
[[maybe_unused]] const bool kindRegistered =
    addElementKindRegistrar(ElementKindPart::Core, &registerTableElementKind);

} // namespace
