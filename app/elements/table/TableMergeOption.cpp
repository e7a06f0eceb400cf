// SPDX-License-Identifier: Apache-2.0
#include "elements/table/TableMergeOption.h"

#include "elements/table/TableProvider.h"
#include "label/panels/PanelWidgets.h"
#include "shell/DTexts.h"
#include "shell/Providers.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A filled button whose one-line label is cut with an ellipsis when the
// button is too narrow for it; the whole label is its tool tip.
class ElidedButton : public QPushButton {
  public:
    explicit ElidedButton(QWidget *parent) : QPushButton(parent)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setMinimumWidth(40);
    }

    void setLabel(const QString &label)
    {
        // The full label is kept apart because the button's own text may be a shortened form, from
        // which a wider button could not restore it.
        label_ = label;
        setToolTip(label);
        showLabel();
    }
    // Both hints leave the text width out. With the usual hints a long translation would demand
    // more room instead of being cut, and each new cut would change the hint again.
    QSize minimumSizeHint() const override { return {40, QPushButton::minimumSizeHint().height()}; }
    QSize sizeHint() const override { return {40, QPushButton::sizeHint().height()}; }

  protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QPushButton::resizeEvent(event);
        // The room for the text follows the width, so the label is cut anew after each resize.
        showLabel();
    }

  private:
    void showLabel()
    {
        // The theme's buttons have 18 pixels of padding on each side.
        const int room = std::max(0, width() - 40);
        // A button 140 wide leaves 100 for the text; at 40 or less the room is 0, never negative.
        setText(QFontMetrics(font()).elidedText(label_, Qt::ElideRight, room));
    }

    QString label_;
};

} // namespace

TableMergeOption::TableMergeOption(QWidget *parent)
    : QWidget(parent),
      title_(new PanelSectionTitle(
          QStringLiteral(":/assets/icons/label_section/material/call_merge.svg"), this)),
      combine_(new ElidedButton(this)), split_(new ElidedButton(this))
{
    connect(combine_, &QPushButton::clicked, this,
            [] { Providers::tableProvider().combineCells(); });
    connect(split_, &QPushButton::clicked, this, [] { Providers::tableProvider().splitCells(); });

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    // Both buttons hint the same width, so the stretch factors set the split: of 200 pixels left
    // after the spacing, about 120 go to combining and 80 to splitting.
    buttons->addWidget(combine_, 3);
    buttons->addWidget(split_, 2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(title_);
    layout->addLayout(buttons);
    retranslate();
}

void TableMergeOption::retranslate()
{
    const DTexts texts;
    title_->setText(texts.tableMergeOption());
    // The cast reaches setLabel(), which QPushButton lacks. It is valid only because the
    // constructor creates both buttons as ElidedButton.
    static_cast<ElidedButton *>(combine_)->setLabel(texts.combineCell());
    static_cast<ElidedButton *>(split_)->setLabel(texts.split());
}
