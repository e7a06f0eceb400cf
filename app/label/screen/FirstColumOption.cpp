// SPDX-License-Identifier: Apache-2.0
#include "label/screen/FirstColumOption.h"

#include "label/LabelShortcuts.h"
#include "shell/DTexts.h"
#include "shell/MenuItem.h"
#include "shell/Theme.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace {

// Builds the toolbar's buttons from the callbacks it is given and holds no editing logic itself.
// Captions and tooltips stay empty until retranslate() fills them, which the constructor does last
// and a language change repeats. The undo and redo buttons follow the state that the owner reports
// through setHistoryState(). Icons are tinted in the field text colour, and undo and redo prefer
// the desktop theme's own.
QIcon toolbarIcon(const char *name)
{
    return Theme::tintedIcon(
        QStringLiteral(":/assets/icons/material/%1.svg").arg(QLatin1String(name)),
        Theme::fieldText);
}

// The desktop theme's icon where it has one, else the program's own.
QIcon themeIcon(const char *themeName, const char *fallback)
{
    return QIcon::fromTheme(QLatin1String(themeName), toolbarIcon(fallback));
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

    // The icons and callbacks here and the captions and keys in retranslate() are matched by
    // position alone. A new or moved entry has to change in all four arrays, and in the order that
    // menuItems() promises.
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
    // These two stay outside items_ because they have an enabled state of their own and a theme
    // icon.
    undo_ = new MenuItem(themeIcon("edit-undo", "undo"), QString(), QString(), actions.undo, this);
    redo_ = new MenuItem(themeIcon("edit-redo", "redo"), QString(), QString(), actions.redo, this);
    row->addWidget(undo_);
    row->addStretch(1);
    row->addWidget(redo_);
    // A new history has no step to take, so both start disabled until the owner reports otherwise.
    setHistoryState(false, false);
    retranslate();
}

// Needs all the items to exist, so the constructor may call it only after the last one is made.
void FirstColumOption::retranslate()
{
    const DTexts texts;
    back_->setToolTip(texts.back());
    const std::array<QString, 5> captions = {texts.save(), texts.print(), texts.delete_(),
                                             texts.labelSetup(), texts.rotate()};
    // Label Setup and Rotate have no shortcut, so their key lists are empty. The entries follow
    // the order of the captions above.
    const std::array<QList<QKeySequence>, 5> keys = {
        label_keys::save(), label_keys::print(), label_keys::deleteElement(), {}, {}};
    for (std::size_t i = 0; i < items_.size(); ++i) {
        items_[i]->setLabel(captions[i]);
        items_[i]->setTooltip(label_keys::withKey(captions[i], keys[i]));
    }
    undo_->setLabel(texts.undo());
    undo_->setTooltip(label_keys::withKey(texts.undo(), label_keys::undo()));
    redo_->setLabel(texts.redo());
    redo_->setTooltip(label_keys::withKey(texts.redo(), label_keys::redo()));
}

void FirstColumOption::setHistoryState(bool canUndo, bool canRedo)
{
    undo_->setEnabled(canUndo);
    redo_->setEnabled(canRedo);
}
