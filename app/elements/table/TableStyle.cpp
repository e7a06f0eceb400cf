// SPDX-License-Identifier: Apache-2.0
#include "elements/table/TableStyle.h"

#include "elements/table/LabeledSlider.h"
#include "elements/table/TableProvider.h"
#include "label/model/LabelModel.h"
#include "label/panels/PanelWidgets.h"
#include "shell/DTexts.h"
#include "shell/Providers.h"

#include <QVBoxLayout>

// Shows a title and three sliders for the selected table and carries their changes to the table
// provider. Data runs in two separate directions: a moved slider calls the provider, which writes
// the model, while refresh reads the model and sets the sliders. The constructor ends with
// retranslate and refresh, so labels and values are filled in from the start; later changes show
// only when refresh is called again.
TableStyle::TableStyle(QWidget *parent)
    : QWidget(parent),
      title_(new PanelSectionTitle(
          QStringLiteral(":/assets/icons/label_section/material/line_weight.svg"), this)),
      lineWidth_(new LabeledSlider(
          1, 10, [](double value) { Providers::tableProvider().tableWidth(value); }, this)),
      rowHeight_(new LabeledSlider(
          50, 500, [](double value) { Providers::tableProvider().adjustSelectedRowHeight(value); },
          this)),
      columnWidth_(new LabeledSlider(
          100, 500,
          [](double value) { Providers::tableProvider().adjustSelectedColumnWidth(value); }, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    // The element type is spelled out because the title and the sliders are different classes,
    // from which no common type would be deduced.
    for (QWidget *part :
         std::initializer_list<QWidget *>{title_, lineWidth_, rowHeight_, columnWidth_})
        layout->addWidget(part);
    retranslate();
    refresh();
}

void TableStyle::retranslate()
{
    const DTexts texts;
    title_->setText(texts.tableStyle());
    lineWidth_->setLabel(texts.tableWidth());
    rowHeight_->setLabel(texts.rowHeight());
    columnWidth_->setLabel(texts.columnWidth());
}

void TableStyle::refresh()
{
    const TableGroup &tables = labelModel().table;
    const int s = tables.selectedTableCodeIndex;
    const bool valid = tables.isValidIndex(s);
    lineWidth_->setValue(valid ? tables.tableLineWidth[s] : 1.0);

    double rowHeight = TableProvider::kNewRowHeight;
    double columnWidth = TableProvider::kNewColumnWidth;
    if (valid && !tables.tablesSelectedCells[s].isEmpty()) {
        const QList<GridCell> &cells = tables.tablesCells[s];
        // Only the first selected cell is shown, though the sliders write to all selected ones.
        // The stored position is checked here because it may lie outside the cell list.
        const int first = tables.tablesSelectedCells[s].first();
        if (first >= 0 && first < cells.size()) {
            const QList<double> &heights = tables.tablesRowHeights[s];
            const QList<double> &widths = tables.tablesColumnWidths[s];
            // QList::value returns the second argument for an index out of range, so the defaults
            // of 50 and 100 stay in place.
            rowHeight = heights.value(cells[first].rowIndex, rowHeight);
            columnWidth = widths.value(cells[first].colIndex, columnWidth);
        }
    }
    rowHeight_->setValue(rowHeight);
    columnWidth_->setValue(columnWidth);
}
