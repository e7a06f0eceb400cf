// SPDX-License-Identifier: Apache-2.0
#include "elements/table/TableAddDeleteColumn.h"

#include "elements/table/TableProvider.h"
#include "label/panels/PanelWidgets.h"
#include "shell/DTexts.h"
#include "shell/Providers.h"
#include "shell/Theme.h"

#include <QIcon>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds the four buttons that add and delete rows and columns, and connects each one directly to
// a method of the shared table state object. The constructor makes them from two parallel arrays,
// places them around the column title and ends with retranslate(), which supplies the texts by
// index. No table state is kept here, so a press simply forwards to the table object, which
// decides what happens.
const QString kTableIcons = QStringLiteral(":/assets/icons/label_section/table/");

// Returns a button that has an icon but no text yet; retranslate() must run before it shows a
// label.
QToolButton *actionRow(const QString &icon, QWidget *parent)
{
    auto *row = new QToolButton(parent);
    row->setIcon(QIcon(kTableIcons + icon));
    row->setIconSize({24, 24});
    row->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    row->setAutoRaise(true);
    row->setCursor(Qt::PointingHandCursor);
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    row->setFont(Theme::font(Theme::TextStyle::MediumBody));
    row->setStyleSheet(QStringLiteral("QToolButton { text-align: left; padding: 4px; }"));
    return row;
}

} // namespace

TableAddDeleteColumn::TableAddDeleteColumn(QWidget *parent)
    : QWidget(parent),
      columnTitle_(new PanelSectionTitle(
          QStringLiteral(":/assets/icons/label_section/material/view_column.svg"), this))
{
    TableProvider *tables = &Providers::tableProvider();
    const std::array<const char *, 4> icons = {"insert_row.png", "delete_row.png",
                                               "insert_column.png", "delete_column.png"};
    // Entry i belongs to icon i and to actions_[i], and retranslate() relies on the same indexes,
    // so a change of order has to be made in all of these places.
    const std::array<void (TableProvider::*)(), 4> operations = {
        &TableProvider::addRow, &TableProvider::deleteRow, &TableProvider::addColumn,
        &TableProvider::deleteColumn};
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        actions_[i] = actionRow(QLatin1String(icons[i]), this);
        // The signal is pressed, so the operation runs when the button goes down, before it is
        // released.
        connect(actions_[i], &QToolButton::pressed, tables, operations[i]);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(actions_[0]);
    layout->addWidget(actions_[1]);
    layout->addWidget(columnTitle_);
    layout->addWidget(actions_[2]);
    layout->addWidget(actions_[3]);
    retranslate();
}

void TableAddDeleteColumn::retranslate()
{
    const DTexts texts;
    actions_[0]->setText(texts.addRow());
    actions_[1]->setText(texts.deleteRow());
    columnTitle_->setText(texts.tableColumOption());
    actions_[2]->setText(texts.addColum());
    actions_[3]->setText(texts.deleteColumn());
}
