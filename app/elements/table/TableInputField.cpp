// SPDX-License-Identifier: Apache-2.0
#include "elements/table/TableInputField.h"

#include "elements/table/TableProvider.h"
#include "label/model/LabelModel.h"
#include "label/panels/PanelContentField.h"
#include "shell/DTexts.h"
#include "shell/Providers.h"

#include <QTextEdit>
#include <QVBoxLayout>

// Connects the panel's text field to the text controller of the selected table. An edit goes
// straight to the table state object, which updates the selected cells; refresh() works the other
// way and binds the field to the controller, focus node and text of the current selection.
TableInputField::TableInputField(QWidget *parent)
    : QWidget(parent), content_(new PanelContentField(PanelContentField::Content::Lines, 0, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content_);
    connect(content_, &PanelContentField::edited, this,
            [](const QString &text) { Providers::tableProvider().updateSelectedCellText(text); });
    retranslate();
    refresh();
}

QTextEdit *TableInputField::textBox() const
{
    return content_->textBox();
}

void TableInputField::retranslate()
{
    const DTexts texts;
    content_->setTexts(texts.content(), texts.tableInputField(), texts.addField());
}

void TableInputField::refresh()
{
    const TableGroup &tables = labelModel().table;
    const int s = tables.selectedTableCodeIndex;
    // Rejects both a negative index and one past the last table, so the lists below are read only
    // for an existing table.
    const bool valid = s >= 0 && s < tables.textController.size();
    textBox()->setVisible(valid);
    if (valid) {
        // The text of the cell last tapped, while the table has selected cells.
        const GridCell *cell = Providers::tableProvider().currentCell();
        // A current cell can remain while the selection is empty; the field then gets an empty
        // text, not that cell's.
        const bool hasCell = cell && !tables.tablesSelectedCells[s].isEmpty();
        content_->bind(tables.textController[s], tables.tableTextFocusNodes[s],
                       hasCell ? cell->text : QString());
    } else {
        content_->bind(nullptr, nullptr);
    }
}
