// SPDX-License-Identifier: Apache-2.0
#include "elements/barcode/BarcodeTypeField.h"

#include "elements/barcode/BarcodeProvider.h"
#include "label/model/LabelModel.h"
#include "label/panels/PanelWidgets.h"
#include "shell/DTexts.h"
#include "shell/Providers.h"

#include <QVBoxLayout>

BarcodeTypeField::BarcodeTypeField(QWidget *parent)
    : QWidget(parent),
      title_(new PanelSectionTitle(QStringLiteral(":/assets/icons/material/view_week.svg"), this)),
      typeRow_(new PanelRow(this)), typeDropDown_(new DropDownButton)
{
    typeRow_->addControl(typeDropDown_);
    QList<DropDownButton::Entry> entries;
    for (const ElementMenuItem &item : Providers::barcodeProvider().barcodeTypeMenuItems()) {
        entries.append({item.caption, [this, choose = item.choose] {
                            choose();
                            emit typeChosen();
                        }});
    }
    typeDropDown_->setEntries(entries);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(title_);
    layout->addWidget(typeRow_);
    retranslate();
    refresh();
}

void BarcodeTypeField::retranslate()
{
    const DTexts texts;
    title_->setText(texts.barcode());
    typeRow_->setLabel(texts.barcode());
}

void BarcodeTypeField::refresh()
{
    const BarcodeGroup &group = labelModel().barcode;
    if (group.isValidIndex(group.selectedBarCodeIndex))
        typeDropDown_->setCaption(group.barEncodingType[group.selectedBarCodeIndex]);
}
