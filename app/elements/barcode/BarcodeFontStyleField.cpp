// SPDX-License-Identifier: Apache-2.0
#include "elements/barcode/BarcodeFontStyleField.h"

#include "elements/barcode/BarcodeProvider.h"
#include "label/CommonFunctionProvider.h"
#include "label/model/BarcodeSymbology.h"
#include "label/model/LabelModel.h"
#include "label/panels/PanelWidgets.h"
#include "label/panels/StyleToggles.h"
#include "shell/DTexts.h"
#include "shell/Providers.h"

#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds and updates the panel section that edits the text line of the selected barcode. Values
// travel in a circle through the shared label model: refresh() reads the selected element's
// entries into the controls, and clicks go to the barcode provider or, with the model's own lists,
// to pressStyleToggle(). The widget keeps no copy of these values, so refresh() has to run after
// the selection or the element changes. Labels in the interface language are set apart from that,
// in retranslate().
const QString kIcons = QStringLiteral(":/assets/icons/label_section/material/");

} // namespace

BarcodeFontStyleField::BarcodeFontStyleField(QWidget *parent)
    : QWidget(parent),
      title_(new PanelSectionTitle(kIcons + QStringLiteral("text_format.svg"), this)),
      fontRow_(new PanelRow(this)), sizeRow_(new PanelRow(this)), styleRow_(new PanelRow(this)),
      showTextRow_(new PanelRow(this)), fontDropDown_(new DropDownButton),
      sizeDropDown_(new DropDownButton),
      showTextButton_(
          makeIconToggle(QStringLiteral(":/assets/icons/material/text_fields.svg"), showTextRow_))
{
    showTextButton_->setObjectName(QStringLiteral("showText"));
    showTextRow_->addControl(showTextButton_);
    // clicked comes from a press and not from setChecked(), so refresh() can set the button
    // without the value being written back to the model.
    connect(showTextButton_, &QToolButton::clicked, this,
            [](bool checked) { Providers::barcodeProvider().setShowText(checked); });

    // The font offers no choice: its one entry is blank and does nothing.
    fontDropDown_->setCaption(QStringLiteral("Poppins"));
    fontDropDown_->setEntries({{QString(), [] {}}});
    fontRow_->addControl(fontDropDown_);
    sizeRow_->addControl(sizeDropDown_);

    // The position here is the index stylePressed() receives, so the order has to match the lists
    // there and in refresh(): 0 is bold, 3 is strike-through.
    const std::array<const char *, 4> icons = {"format_bold.svg", "format_italic.svg",
                                               "format_underlined.svg", "strikethrough_s.svg"};
    for (std::size_t i = 0; i < styleButtons_.size(); ++i) {
        styleButtons_[i] = makeIconToggle(kIcons + QLatin1String(icons[i]), styleRow_);
        styleRow_->addControl(styleButtons_[i]);
        // i is captured by value, because each button must keep its own index after the loop has
        // moved on.
        connect(styleButtons_[i], &QToolButton::clicked, this,
                [this, i](bool checked) { stylePressed(int(i), checked); });
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    for (QWidget *part :
         std::initializer_list<QWidget *>{title_, showTextRow_, fontRow_, sizeRow_, styleRow_})
        layout->addWidget(part);
    retranslate();
    refresh();
}

void BarcodeFontStyleField::retranslate()
{
    const DTexts texts;
    title_->setText(texts.fontStyle());
    fontRow_->setLabel(texts.font());
    sizeRow_->setLabel(texts.size());
    styleRow_->setLabel(texts.style());
    showTextRow_->setLabel(texts.showText());
}

void BarcodeFontStyleField::refresh()
{
    BarcodeGroup &group = labelModel().barcode;
    const int selected = group.selectedBarCodeIndex;
    // With no valid selection there is no entry to read, and the captions, toggles and visibility
    // stay as they were.
    if (!group.isValidIndex(selected))
        return;
    sizeDropDown_->setCaption(decimalCaption(group.barTextFontSize[selected]));
    // The entries are generated for one index, so they are made anew on each refresh to act on the
    // barcode selected now.
    QList<DropDownButton::Entry> sizes;
    for (const FontSizeMenuItem &item :
         Providers::commonProvider().generateMenuItems(selected, group.barTextFontSize))
        sizes.append({item.caption, item.choose});
    sizeDropDown_->setEntries(sizes);

    const std::array<bool, 4> styled = {group.barTextBold[selected], group.barTextItalic[selected],
                                        group.barTextUnderline[selected],
                                        group.barTextStrikeThrough[selected]};
    for (std::size_t i = 0; i < 4; ++i) {
        // setChecked() emits toggled when the state changes; the blocker holds that back, since
        // the model is only being shown here.
        const QSignalBlocker blocker(styleButtons_[i]);
        styleButtons_[i]->setChecked(styled[i]);
    }
    const QSignalBlocker blocker(showTextButton_);
    showTextButton_->setChecked(group.barShowText[selected]);
    // The line's style means nothing to a symbol without one.
    setVisible(hasHumanReadableLine(symbologyForName(group.barEncodingType[selected])));
}

void BarcodeFontStyleField::stylePressed(int button, bool checked)
{
    BarcodeGroup &group = labelModel().barcode;
    // The lists stand in button order, so a press on button 2 meets barTextUnderline.
    pressStyleToggle(Providers::commonProvider(), button, checked,
                     {group.barTextBold, group.barTextItalic, group.barTextUnderline,
                      group.barTextStrikeThrough},
                     group.selectedBarCodeIndex);
}
