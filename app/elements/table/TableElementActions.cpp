// SPDX-License-Identifier: Apache-2.0
// The table kind's part in the label screen and canvas.
#include "elements/table/TableElementActions.h"

#include "elements/table/TableDataInputContainer.h"
#include "elements/table/TableProvider.h"
#include "elements/table/TableWidgetClass.h"
#include "label/CommonFunctionProvider.h"
#include "label/ElementKindActions.h"
#include "label/ElementKindRegistrars.h"
#include "label/model/LabelModel.h"
#include "shell/Providers.h"

namespace {

// Fills the table of callbacks through which the label screen and canvas handle tables, and
// registers it for the table kind. Most callbacks forward to the shared table state object;
// touch-down goes to the common provider, and tap and long press first turn the point into a cell.
// The providers are looked up inside each callback, so building the table of callbacks does not
// touch them.
ElementKindActions tableActions()
{
    ElementKindActions actions;
    actions.state = []() -> ObservableState & { return Providers::tableProvider(); };
    actions.add = [](QWidget *) {
        TableProvider &tables = Providers::tableProvider();
        tables.setShowTableWidget();
        tables.generateTable();
    };
    actions.remove = [](int i) { Providers::tableProvider().deleteTable(i); };
    actions.resize = [](int i, QPointF delta) {
        Providers::tableProvider().handleResizeGesture(delta, i);
    };
    actions.createPanel = [](QWidget *parent) -> QWidget * {
        return new TableDataInputContainer(parent);
    };
    // A press selects the table for a drag, but keeps the cell selection of
    // the table already selected: a long press that follows extends it.
    actions.touchDown = [](int i, QPointF) {
        // With table 1 selected and the lock off, a press on table 1 does nothing here, while a
        // press on table 2 selects that one. With the lock on, every press is passed on. The index
        // counts only while the border flag is set.
        const LabelModel &model = labelModel();
        const bool selected =
            model.table.tableBorderFlag && model.table.selectedTableCodeIndex == i;
        if (model.lockWidgetFlag || !selected)
            Providers::commonProvider().showBorderContainerFlag(ElementKind::Table, i);
    };
    actions.tap = [](int i, QPointF boxPoint) {
        // A point that hits no cell gives an empty result, and the tap is then ignored.
        if (const auto cell = tableCellAt(labelModel(), i, boxPoint))
            Providers::tableProvider().onCellTap(cell->y(), cell->x(), i);
    };
    actions.longPress = [](int i, QPointF boxPoint) {
        if (const auto cell = tableCellAt(labelModel(), i, boxPoint))
            Providers::tableProvider().onCellLongPress(cell->y(), cell->x(), i);
    };
    return actions;
}

} // namespace

void registerTableElementActions()
{
    registerElementKindActions(ElementKind::Table, tableActions());
}

namespace {

// Initialised at load time for its side effect; the value itself is not read.
[[maybe_unused]] const bool actionsRegistered =
    addElementKindRegistrar(ElementKindPart::Interface, &registerTableElementActions);

} // namespace
