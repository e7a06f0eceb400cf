// SPDX-License-Identifier: Apache-2.0
#include "elements/barcode/BarcodeTypeField.h"

#include "elements/barcode/BarcodeProvider.h"
#include "label/model/LabelModel.h"
#include "label/panels/PanelWidgets.h"
#include "shell/DTexts.h"
#include "shell/Providers.h"

#include <QVBoxLayout>

namespace {

// Lets the user choose the symbology of the selected barcode and, where the symbology has one, the
// DataMatrix shape. A choice first changes the model through the barcode provider and then emits a
// signal, so receivers already read the new value. refresh() brings the captions and the shape row
// in line with the model, and retranslate() ends by calling it.
QString shapeCaption(DataMatrixShape shape, const DTexts &texts)
{
    return shape == DataMatrixShape::Rectangular ? texts.rectangular() : texts.square();
}

} // namespace

BarcodeTypeField::BarcodeTypeField(QWidget *parent)
    : QWidget(parent),
      title_(new PanelSectionTitle(QStringLiteral(":/assets/icons/material/view_week.svg"), this)),
      typeRow_(new PanelRow(this)), typeDropDown_(new DropDownButton),
      shapeRow_(new PanelRow(this)), shapeDropDown_(new DropDownButton)
{
    typeRow_->addControl(typeDropDown_);
    QList<DropDownButton::Entry> entries;
    // The symbology names do not depend on the language, so these entries are built once, unlike
    // the shapes in retranslate().
    for (const ElementMenuItem &item : Providers::barcodeProvider().barcodeTypeMenuItems()) {
        // choose is copied into the lambda because item refers to a list that is gone after the
        // loop.
        entries.append({item.caption, [this, choose = item.choose] {
                            choose();
                            emit typeChosen();
                        }});
    }
    typeDropDown_->setEntries(entries);
    shapeDropDown_->setObjectName(QStringLiteral("dataMatrixShape"));
    shapeRow_->addControl(shapeDropDown_);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(title_);
    layout->addWidget(typeRow_);
    layout->addWidget(shapeRow_);
    retranslate();
}

void BarcodeTypeField::retranslate()
{
    const DTexts texts;
    title_->setText(texts.barcode());
    typeRow_->setLabel(texts.barcode());
    shapeRow_->setLabel(texts.shape());
    QList<DropDownButton::Entry> shapes;
    // The captions are translated text, so a language change needs new entries.
    for (const DataMatrixShape shape : {DataMatrixShape::Square, DataMatrixShape::Rectangular})
        shapes.append({shapeCaption(shape, texts), [this, shape] {
                           Providers::barcodeProvider().setDataMatrixShape(shape);
                           emit shapeChosen();
                       }});
    shapeDropDown_->setEntries(shapes);
    refresh();
}

void BarcodeTypeField::refresh()
{
    const BarcodeGroup &group = labelModel().barcode;
    const int selected = group.selectedBarCodeIndex;
    // Without a selected barcode there is no shape to offer; the type caption keeps its last text.
    if (!group.isValidIndex(selected)) {
        shapeRow_->hide();
        return;
    }
    typeDropDown_->setCaption(group.barEncodingType[selected]);
    // The row follows the symbology the name resolves to, not the name itself.
    shapeRow_->setVisible(hasDataMatrixShape(symbologyForName(group.barEncodingType[selected])));
    shapeDropDown_->setCaption(shapeCaption(group.barDataMatrixShape[selected], DTexts()));
}
