// SPDX-License-Identifier: Apache-2.0
#include "shell/MenuItem.h"

#include "shell/Theme.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

// Shows an icon above a caption and turns a left press and release on it into a tap. The press is
// remembered in pressed_, and the release decides whether the callback and the signal follow.
MenuItem::MenuItem(const QIcon &icon, const QString &label, const QString &tooltip,
                   std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), onTap_(std::move(onTap))
{
    setToolTip(tooltip);
    setCursor(Qt::PointingHandCursor);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(6, 4, 6, 4);
    column->setSpacing(6);
    auto *iconLabel = new QLabel(this);
    iconLabel->setPixmap(icon.pixmap(Theme::controlIconSize, Theme::controlIconSize));
    iconLabel->setAlignment(Qt::AlignCenter);
    caption_ = new QLabel(label, this);
    caption_->setFont(Theme::font(13));
    caption_->setAlignment(Qt::AlignCenter);
    column->addWidget(iconLabel);
    column->addWidget(caption_);
}

QString MenuItem::label() const
{
    return caption_->text();
}

void MenuItem::setLabel(const QString &label)
{
    caption_->setText(label);
}

void MenuItem::mousePressEvent(QMouseEvent *event)
{
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void MenuItem::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt sends the release to the widget that got the press, even when the pointer has left it, so
    // dragging off the item before letting go cancels the tap.
    const bool tap = pressed_ && event->button() == Qt::LeftButton &&
                     rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (!tap)
        return;
    // The callback runs before the signal, so the item must still exist when it returns.
    if (onTap_)
        onTap_();
    emit tapped();
}
