// SPDX-License-Identifier: Apache-2.0
#include "elements/text/TextFontStyleField.h"

#include "elements/text/TextEditingProvider.h"
#include "label/CommonFunctionProvider.h"
#include "label/model/LabelModel.h"
#include "label/panels/PanelWidgets.h"
#include "label/panels/StyleToggles.h"
#include "shell/DTexts.h"
#include "shell/Providers.h"

#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shows the font style of the selected text element and writes changes back. Data flows in through
// refresh(), which copies the model's columns at selectedTextCodeIndex into the controls; presses
// flow out through alignmentPressed, stylePressed and the entries of the size menu. Alignment goes
// through the text editing provider, size and style through the shared common provider, so changes
// reach the model by two routes.
const QString kIcons = QStringLiteral(":/assets/icons/label_section/material/");

// The position is the button's number: it must match the icon order below and the flag order in
// refresh(). Button 2, for example, is Right.
constexpr std::array<TextAlignment, 4> kAlignments = {TextAlignment::Left, TextAlignment::Center,
                                                      TextAlignment::Right, TextAlignment::Justify};

} // namespace

TextFontStyleField::TextFontStyleField(QWidget *parent)
    : QWidget(parent),
      title_(new PanelSectionTitle(kIcons + QStringLiteral("text_format.svg"), this)),
      fontRow_(new PanelRow(this)), sizeRow_(new PanelRow(this)), alignRow_(new PanelRow(this)),
      styleRow_(new PanelRow(this)), fontDropDown_(new DropDownButton),
      sizeDropDown_(new DropDownButton)
{
    // The font offers no choice: its one entry is blank and does nothing.
    fontDropDown_->setCaption(QStringLiteral("Poppins"));
    fontDropDown_->setEntries({{QString(), [] {}}});
    fontRow_->addControl(fontDropDown_);
    sizeRow_->addControl(sizeDropDown_);

    const auto addToggles = [this](PanelRow *row, std::array<QToolButton *, 4> &buttons,
                                   const std::array<const char *, 4> &icons, auto pressed) {
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            buttons[i] = makeIconToggle(kIcons + QLatin1String(icons[i]), row);
            row->addControl(buttons[i]);
            // pressed and i are copied into the handler because it outlives this call. clicked
            // comes from a press and not from setChecked(), so refresh() cannot trigger these
            // handlers.
            connect(buttons[i], &QToolButton::clicked, this,
                    [pressed, i](bool checked) { pressed(i, checked); });
        }
    };
    addToggles(alignRow_, alignButtons_,
               {"format_align_left.svg", "format_align_center.svg", "format_align_right.svg",
                "format_align_justify.svg"},
               [this](std::size_t i, bool checked) { alignmentPressed(kAlignments[i], checked); });
    addToggles(
        styleRow_, styleButtons_,
        {"format_bold.svg", "format_italic.svg", "format_underlined.svg", "strikethrough_s.svg"},
        [this](std::size_t i, bool checked) { stylePressed(static_cast<int>(i), checked); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    for (QWidget *part :
         std::initializer_list<QWidget *>{title_, fontRow_, sizeRow_, alignRow_, styleRow_})
        layout->addWidget(part);
    retranslate();
    refresh();
}

void TextFontStyleField::retranslate()
{
    const DTexts texts;
    title_->setText(texts.fontStyle());
    fontRow_->setLabel(texts.font());
    sizeRow_->setLabel(texts.size());
    alignRow_->setLabel(texts.align());
    styleRow_->setLabel(texts.style());
}

void TextFontStyleField::refresh()
{
    TextGroup &group = labelModel().text;
    const int selected = group.selectedTextCodeIndex;
    // Without a valid selection the controls keep what they last showed.
    if (!group.isValidIndex(selected))
        return;

    sizeDropDown_->setCaption(decimalCaption(group.updateTextFontSize[selected]));
    QList<DropDownButton::Entry> sizes;
    // Each entry's action carries the selected index it was built with, so the menu is rebuilt at
    // every refresh with a valid selection. With index 1 selected, choosing 30 stores 30 in
    // updateTextFontSize[1].
    for (const FontSizeMenuItem &item :
         Providers::commonProvider().generateMenuItems(selected, group.updateTextFontSize))
        sizes.append({item.caption, item.choose});
    sizeDropDown_->setEntries(sizes);

    const std::array<bool, 4> aligned = {group.alignLeft[selected], group.alignCenter[selected],
                                         group.alignRight[selected], group.alignStraight[selected]};
    const std::array<bool, 4> styled = {
        group.updateTextBold[selected], group.updateTextItalic[selected],
        group.updateTextUnderline[selected], group.updateTextStrikeThrough[selected]};
    for (std::size_t i = 0; i < 4; ++i) {
        // Keeps toggled signals from reaching listeners while the model's state is copied in; each
        // blocker lasts for one pass of the loop.
        const QSignalBlocker alignBlocker(alignButtons_[i]);
        alignButtons_[i]->setChecked(aligned[i]);
        const QSignalBlocker styleBlocker(styleButtons_[i]);
        styleButtons_[i]->setChecked(styled[i]);
    }
}

void TextFontStyleField::alignmentPressed(TextAlignment alignment, bool checked)
{
    TextGroup &group = labelModel().text;
    const int selected = group.selectedTextCodeIndex;
    if (group.isValidIndex(selected)) {
        // The enum value is used as the index, so this order must follow TextAlignment's
        // numbering. Pressing the active Left button stores false in alignLeft here, and
        // changeAlignment below sets it back to true.
        const std::array<ModelColumn<bool> *, 4> flags = {&group.alignLeft, &group.alignCenter,
                                                          &group.alignRight, &group.alignStraight};
        (*flags[static_cast<std::size_t>(alignment)])[selected] = checked;
    }
    // The pressed alignment always ends up on, also when it was on already.
    Providers::textEditingProvider().changeAlignment(alignment);
}

void TextFontStyleField::stylePressed(int button, bool checked)
{
    TextGroup &group = labelModel().text;
    // The columns are listed in the order of the style buttons, from bold as 0 to strike-through
    // as 3, the same numbers that button carries.
    pressStyleToggle(Providers::commonProvider(), button, checked,
                     {group.updateTextBold, group.updateTextItalic, group.updateTextUnderline,
                      group.updateTextStrikeThrough},
                     group.selectedTextCodeIndex);
}
