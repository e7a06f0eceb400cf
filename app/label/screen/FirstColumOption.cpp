// SPDX-License-Identifier: Apache-2.0
#include "label/screen/FirstColumOption.h"

#include "shell/DTexts.h"
#include "shell/MenuItem.h"
#include "shell/Theme.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace {

QIcon toolbarIcon(const char *name)
{
    return Theme::tintedIcon(
        QStringLiteral(":/assets/icons/material/%1.svg").arg(QLatin1String(name)),
        Theme::fieldText);
}

} // namespace

FirstColumOption::FirstColumOption(int labelWidth, int labelHeight, Actions actions,
                                   QWidget *parent)
    : QWidget(parent), labelWidth_(labelWidth), labelHeight_(labelHeight),
      back_(new QToolButton(this))
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("FirstColumOption { background: white; }"));
    setFixedHeight(70);

    back_->setIcon(toolbarIcon("arrow_back"));
    back_->setIconSize({Theme::topBarIconSize, Theme::topBarIconSize});
    back_->setAutoRaise(true);
    back_->setCursor(Qt::PointingHandCursor);
    connect(back_, &QToolButton::clicked, this, actions.back);

    const std::array<const char *, 5> icons = {"save", "print", "delete", "tune", "rotate_right"};
    const std::array<std::function<void()>, 5> taps = {
        actions.onSave, actions.print, actions.deleteElement, actions.labelSetup, actions.rotate};
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 24, 0);
    row->addWidget(back_);
    row->addStretch(1);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        items_[i] = new MenuItem(toolbarIcon(icons[i]), QString(), QString(), taps[i], this);
        row->addWidget(items_[i]);
        row->addStretch(1);
    }
    retranslate();
}

void FirstColumOption::retranslate()
{
    const DTexts texts;
    const std::array<QString, 5> captions = {texts.save(), texts.print(), texts.delete_(),
                                             texts.labelSetup(), texts.rotate()};
    for (std::size_t i = 0; i < items_.size(); ++i) {
        items_[i]->setLabel(captions[i]);
        items_[i]->setTooltip(captions[i]);
    }
}
