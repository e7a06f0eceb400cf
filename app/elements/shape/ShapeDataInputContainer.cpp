// SPDX-License-Identifier: Apache-2.0
#include "elements/shape/ShapeDataInputContainer.h"

#include "elements/shape/FigureSizeSwitch.h"
#include "elements/shape/ShapeProvider.h"
#include "label/CommonFunctionProvider.h"
#include "label/model/LabelModel.h"
#include "label/panels/PanelWidgets.h"
#include "shell/DTexts.h"
#include "shell/LanguageProvider.h"
#include "shell/Providers.h"

#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Builds the panel that edits the selected shape and keeps its widgets in step with the model. The
// constructor creates the rows, wires the switch and subscribes to three providers: shape and
// common changes run refresh, and a language change runs retranslate, which itself ends in
// refresh. User choices go to the shape provider rather than straight to the captions, and refresh
// reads the result back from the provider and the label model.
QList<DropDownButton::Entry> entriesOf(const QList<ElementMenuItem> &items)
{
    QList<DropDownButton::Entry> entries;
    for (const ElementMenuItem &item : items)
        entries.append({item.caption, item.choose});
    return entries;
}

} // namespace

ShapeDataInputContainer::ShapeDataInputContainer(QWidget *parent)
    : QWidget(parent), shapeTitle_(new PanelSectionTitle(
                           QStringLiteral(":/assets/icons/material/category.svg"), this)),
      typeRow_(new PanelRow(this)), widthRow_(new PanelRow(this)),
      sizeTitle_(new PanelSectionTitle(QStringLiteral(":/assets/icons/material/tune.svg"), this)),
      fixedRow_(new PanelRow(this)), typeDropDown_(new DropDownButton),
      widthDropDown_(new DropDownButton), fixedSizeSwitch_(new FigureSizeSwitch)
{
    typeRow_->addControl(typeDropDown_);
    widthRow_->addControl(widthDropDown_);
    // The width entries are plain numbers, the same in each language, so they are filled once
    // here. The type entries carry translated names and are filled in retranslate.
    widthDropDown_->setEntries(entriesOf(Providers::shapeProvider().generateMenuItems()));
    fixedRow_->addControl(fixedSizeSwitch_);
    // clicked fires for a user's click but not for setChecked, so refresh can set the switch
    // without toggling the model again.
    connect(fixedSizeSwitch_, &QAbstractButton::clicked, this,
            [] { Providers::shapeProvider().fixedFigureSizeSwitch(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    // The list type is spelled out because the parts are pointers to different classes, from which
    // no common element type could be deduced.
    for (QWidget *part : std::initializer_list<QWidget *>{shapeTitle_, typeRow_, widthRow_})
        layout->addWidget(part);
    layout->addSpacing(8);
    layout->addWidget(sizeTitle_);
    layout->addWidget(fixedRow_);
    // The stretch takes the spare height, which keeps the rows together at the top.
    layout->addStretch(1);

    connect(&Providers::shapeProvider(), &ObservableState::changed, this,
            &ShapeDataInputContainer::refresh);
    connect(&Providers::commonProvider(), &ObservableState::changed, this,
            &ShapeDataInputContainer::refresh);
    connect(&Providers::languageProvider(), &ObservableState::changed, this,
            &ShapeDataInputContainer::retranslate);
    // Comes last because it fills the labels and the type entries, then calls refresh, which uses
    // the widgets created above.
    retranslate();
}

void ShapeDataInputContainer::retranslate()
{
    const DTexts texts;
    shapeTitle_->setText(texts.shape());
    typeRow_->setLabel(texts.type());
    widthRow_->setLabel(texts.width());
    sizeTitle_->setText(texts.shapeSize());
    fixedRow_->setLabel(texts.fixedFigureSize());
    // The entries are replaced as a whole, since each one holds its name in the language it was
    // built for.
    typeDropDown_->setEntries(entriesOf(
        Providers::shapeProvider().shapeTypeMenuItems(Providers::languageProvider().locale())));
    refresh();
}

void ShapeDataInputContainer::refresh()
{
    ShapeProvider &shapes = Providers::shapeProvider();
    // value() gives an empty caption for a position outside the list instead of failing.
    typeDropDown_->setCaption(shapes.getShapeNames(Providers::languageProvider().locale())
                                  .value(shapes.selectedShapeIndex()));
    const ShapeGroup &group = labelModel().shape;
    const int selected = group.selectedShapeCodeIndex;
    // Without a selected shape the width caption and the switch keep what they last showed.
    if (!group.isValidIndex(selected))
        return;
    widthDropDown_->setCaption(decimalCaption(group.updateShapeLineWidthSize[selected]));
    // setChecked emits toggled when the state changes; the blocker holds the switch's signals back
    // until the end of this method.
    const QSignalBlocker blocker(fixedSizeSwitch_);
    fixedSizeSwitch_->setChecked(group.isFixedFigureSize[selected]);
}
