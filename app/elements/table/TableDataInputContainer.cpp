// SPDX-License-Identifier: Apache-2.0
#include "elements/table/TableDataInputContainer.h"

#include "elements/table/TableAddDeleteColumn.h"
#include "elements/table/TableCellFontStyle.h"
#include "elements/table/TableInputField.h"
#include "elements/table/TableMergeOption.h"
#include "elements/table/TableProvider.h"
#include "elements/table/TableStyle.h"
#include "label/CommonFunctionProvider.h"
#include "label/panels/PanelWidgets.h"
#include "shell/DTexts.h"
#include "shell/LanguageProvider.h"
#include "shell/Providers.h"

#include <QVBoxLayout>

// Stacks the parts of the table panel in one column and keeps them up to date. A change in the
// table state or in the common provider leads to refresh(), and a language change to
// retranslate(); both simply pass the call on to the parts. The constructor connects these signals
// after the parts exist and then sets the texts once. The parts act on the shared state
// themselves, so no edit passes through this class.
TableDataInputContainer::TableDataInputContainer(QWidget *parent)
    : QWidget(parent), inputField_(new TableInputField(this)),
      rowTitle_(new PanelSectionTitle(
          QStringLiteral(":/assets/icons/label_section/material/table_rows.svg"), this)),
      addDelete_(new TableAddDeleteColumn(this)), merge_(new TableMergeOption(this)),
      style_(new TableStyle(this)), fontStyle_(new TableCellFontStyle(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(inputField_);
    layout->addSpacing(20);
    layout->addWidget(rowTitle_);
    layout->addSpacing(10);
    layout->addWidget(addDelete_);
    layout->addSpacing(10);
    layout->addWidget(merge_);
    layout->addSpacing(10);
    layout->addWidget(style_);
    layout->addSpacing(10);
    layout->addWidget(fontStyle_);
    layout->addSpacing(20);
    layout->addStretch(1);

    connect(&Providers::tableProvider(), &ObservableState::changed, this,
            &TableDataInputContainer::refresh);
    connect(&Providers::commonProvider(), &ObservableState::changed, this,
            &TableDataInputContainer::refresh);
    connect(&Providers::languageProvider(), &ObservableState::changed, this,
            &TableDataInputContainer::retranslate);
    retranslate();
}

// Adding, deleting, merging and splitting have no values to show, so only the other three parts
// are refreshed.
void TableDataInputContainer::refresh()
{
    inputField_->refresh();
    style_->refresh();
    fontStyle_->refresh();
}

void TableDataInputContainer::retranslate()
{
    // Built anew on each call. The row title belongs to this container and not to a part, so its
    // text is set here.
    const DTexts texts;
    rowTitle_->setText(texts.tableRowOption());
    inputField_->retranslate();
    addDelete_->retranslate();
    merge_->retranslate();
    style_->retranslate();
    fontStyle_->retranslate();
}
