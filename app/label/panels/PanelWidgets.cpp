// SPDX-License-Identifier: Apache-2.0
#include "label/panels/PanelWidgets.h"

#include "shell/Theme.h"

#include <QColor>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QIcon>
#include <QLocale>
#include <QMenu>

#include <cmath>

namespace {

// Builds the small widgets that the element panels are put together from, and turns numbers into
// captions. A constructor lays out a widget's fixed parts and styling, while its setters only
// replace texts or menu entries later, so a language change needs no rebuilding. The title icon
// and both states of an icon toggle are tinted through Theme at the same size, kIconSize.
constexpr int kIconSize = 20;

} // namespace

PanelSectionTitle::PanelSectionTitle(const QString &iconPath, QWidget *parent)
    : QWidget(parent), caption_(new QLabel(this))
{
    auto *icon = new QLabel(this);
    // The picture is drawn once, for the pixel ratio the widget has while it is being constructed.
    icon->setPixmap(
        Theme::tintedPixmap(iconPath, Theme::fieldText, kIconSize, devicePixelRatioF()));
    caption_->setFont(Theme::font(16, QFont::Bold));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(icon);
    layout->addWidget(caption_, 1);
}

void PanelSectionTitle::setText(const QString &text)
{
    caption_->setText(text);
}

PanelCaptionBox::PanelCaptionBox(QWidget *parent) : QLabel(parent)
{
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("background: white; border-radius: 6px; padding: 10px;"));
    Theme::applyTextStyle(this, Theme::TextStyle::MediumBody);
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(10);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 40));
    setGraphicsEffect(shadow);
}

DropDownButton::DropDownButton(QWidget *parent) : QToolButton(parent), menu_(new QMenu(this))
{
    setMenu(menu_);
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(36);
    setStyleSheet(QStringLiteral("QToolButton { text-align: left; padding: 4px 10px;"
                                 " border: 1px solid #E0E0E0; border-radius: 8px; }"
                                 "QToolButton::menu-indicator { subcontrol-position: right center;"
                                 " right: 8px; }"));
}

void DropDownButton::setCaption(const QString &caption)
{
    setText(caption);
}

// Replaces the whole list. Clearing the menu deletes the actions it owns, and their connections go
// with them, so an old choose callback cannot run after this call.
void DropDownButton::setEntries(const QList<Entry> &entries)
{
    menu_->clear();
    for (const Entry &entry : entries) {
        QAction *action = menu_->addAction(entry.caption);
        connect(action, &QAction::triggered, this, entry.choose);
    }
}

PanelRow::PanelRow(QWidget *parent) : QWidget(parent), label_(new QLabel(this))
{
    Theme::applyTextStyle(label_, Theme::TextStyle::MediumBody);
    label_->setMinimumWidth(60);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(label_);
}

void PanelRow::setLabel(const QString &label)
{
    label_->setText(label);
}

// The row takes ownership of the control. Controls stand to the right of the label in the order in
// which they are added.
void PanelRow::addControl(QWidget *control)
{
    control->setParent(this);
    layout()->addWidget(control);
}

QToolButton *makeIconToggle(const QString &iconPath, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setCheckable(true);
    // Without a parent there is no screen to ask, so the picture is made at ratio 1.
    const qreal ratio = parent ? parent->devicePixelRatioF() : 1.0;
    QIcon icon;
    icon.addPixmap(Theme::tintedPixmap(iconPath, Theme::fieldText, kIconSize, ratio), QIcon::Normal,
                   QIcon::Off);
    icon.addPixmap(Theme::tintedPixmap(iconPath, Qt::white, kIconSize, ratio), QIcon::Normal,
                   QIcon::On);
    button->setIcon(icon);
    button->setIconSize({kIconSize, kIconSize});
    button->setFixedSize(36, 36);
    return button;
}

QString decimalCaption(double value)
{
    // Whole numbers need the fixed format: 25 gives "25.0", where the shortest form below would
    // give "25". 12.5 differs from its truncated 12 and goes on to the shortest form. Infinity
    // equals its own truncation, so the finite test keeps it out of this branch.
    if (std::isfinite(value) && value == std::trunc(value))
        return QString::number(value, 'f', 1);
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}
