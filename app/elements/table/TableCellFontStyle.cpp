// SPDX-License-Identifier: Apache-2.0
#include "elements/table/TableCellFontStyle.h"

#include "elements/table/TableProvider.h"
#include "label/panels/PanelWidgets.h"
#include "shell/DTexts.h"
#include "shell/Providers.h"

#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shows the font settings of the current cell and sends changes to the shared table state object.
// The constructor builds the drop-downs and toggles once and connects them; a click calls the
// table object and does not set the cell itself. The way back is refresh(), which reads the
// current cell again and sets the size caption and toggles from it. Toggles and their meanings are
// matched by array index throughout.
const QString kIcons = QStringLiteral(":/assets/icons/label_section/material/");

// Ties an icon to the two values that one click sends together. Only the cell alignment is
// compared when the toggles are refreshed.
struct AlignToggle {
    const char *icon;
    CellAlignment alignment;
    TextAlignment textAlign;
};

// The order is that of alignButtons_. Centre and bottom share the same text alignment, so only the
// cell alignment tells these two toggles apart.
constexpr std::array<AlignToggle, 4> kAlignToggles = {{
    {"format_align_left.svg", CellAlignment::CenterLeft, TextAlignment::Left},
    {"format_align_center.svg", CellAlignment::Center, TextAlignment::Center},
    {"format_align_right.svg", CellAlignment::CenterRight, TextAlignment::Right},
    {"vertical_align_bottom.svg", CellAlignment::BottomCenter, TextAlignment::Center},
}};

} // namespace

TableCellFontStyle::TableCellFontStyle(QWidget *parent)
    : QWidget(parent),
      title_(new PanelSectionTitle(kIcons + QStringLiteral("text_format.svg"), this)),
      fontRow_(new PanelRow(this)), sizeRow_(new PanelRow(this)), alignRow_(new PanelRow(this)),
      styleRow_(new PanelRow(this)), fontDropDown_(new DropDownButton),
      sizeDropDown_(new DropDownButton)
{
    TableProvider &tables = Providers::tableProvider();
    // The font offers no choice: its one entry is blank and does nothing.
    fontDropDown_->setCaption(QStringLiteral("Poppins"));
    fontDropDown_->setEntries({{QString(), [] {}}});
    fontRow_->addControl(fontDropDown_);
    QList<DropDownButton::Entry> sizes;
    // The size entries are taken over once, here; later refreshes change only the caption of the
    // drop-down.
    for (const ElementMenuItem &item : tables.generateMenuItems())
        sizes.append({item.caption, item.choose});
    sizeDropDown_->setEntries(sizes);
    sizeRow_->addControl(sizeDropDown_);

    for (std::size_t i = 0; i < alignButtons_.size(); ++i) {
        // A copy, captured by value below, so each handler keeps its own pair after the loop has
        // moved on.
        const AlignToggle toggle = kAlignToggles[i];
        alignButtons_[i] = makeIconToggle(kIcons + QLatin1String(toggle.icon), alignRow_);
        alignRow_->addControl(alignButtons_[i]);
        // The clicked signal comes from a click and not from setChecked(), so refresh() can set
        // the toggles without changing the cell's alignment.
        connect(alignButtons_[i], &QToolButton::clicked, &tables,
                [&tables, toggle] { tables.changeAlignment(toggle.alignment, toggle.textAlign); });
    }
    const std::array<const char *, 3> styleIcons = {"format_bold.svg", "format_italic.svg",
                                                    "format_underlined.svg"};
    // Same order as the icons and as the states in refresh(). These methods take no argument, so
    // the button's checked state is not passed on.
    const std::array<void (TableProvider::*)(), 3> toggles = {&TableProvider::tableToggleBold,
                                                              &TableProvider::tableToggleItalic,
                                                              &TableProvider::tableToggleUnderline};
    for (std::size_t i = 0; i < styleButtons_.size(); ++i) {
        styleButtons_[i] = makeIconToggle(kIcons + QLatin1String(styleIcons[i]), styleRow_);
        styleRow_->addControl(styleButtons_[i]);
        connect(styleButtons_[i], &QToolButton::clicked, &tables, toggles[i]);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    for (QWidget *part :
         std::initializer_list<QWidget *>{title_, fontRow_, sizeRow_, alignRow_, styleRow_})
        layout->addWidget(part);
    retranslate();
    refresh();
}

void TableCellFontStyle::retranslate()
{
    const DTexts texts;
    title_->setText(texts.fontStyle());
    fontRow_->setLabel(texts.font());
    sizeRow_->setLabel(texts.size());
    alignRow_->setLabel(texts.align());
    styleRow_->setLabel(texts.style());
}

void TableCellFontStyle::refresh()
{
    const GridCell *cell = Providers::tableProvider().currentCell();
    // The cell pointer is null when there is no current cell; the caption is then empty.
    sizeDropDown_->setCaption(cell ? decimalCaption(cell->fontSize) : QString());
    for (std::size_t i = 0; i < alignButtons_.size(); ++i) {
        const QSignalBlocker blocker(alignButtons_[i]);
        // Checks at most one toggle: a cell at BottomCenter lights only the fourth, and a cell
        // whose alignment is none of the four lights none.
        alignButtons_[i]->setChecked(cell && cell->alignment == kAlignToggles[i].alignment);
    }
    // Testing the pointer first in each entry keeps a missing cell from being read and gives false
    // for all three.
    const std::array<bool, 3> styled = {cell && cell->isBold, cell && cell->isItalic,
                                        cell && cell->isUnderline};
    for (std::size_t i = 0; i < styleButtons_.size(); ++i) {
        const QSignalBlocker blocker(styleButtons_[i]);
        styleButtons_[i]->setChecked(styled[i]);
    }
}
