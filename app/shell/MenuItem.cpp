#include "shell/MenuItem.h"

#include "shell/Theme.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

MenuItem::MenuItem(const QIcon &icon, const QString &label, const QString &tooltip, std::function<void()> onTap,
                   QWidget *parent)
    : QWidget(parent), m_onTap(std::move(onTap))
{
    setToolTip(tooltip);
    setCursor(Qt::PointingHandCursor);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(6, 4, 6, 4);
    column->setSpacing(6);
    auto *iconLabel = new QLabel(this);
    iconLabel->setPixmap(icon.pixmap(Theme::controlIconSize, Theme::controlIconSize));
    iconLabel->setAlignment(Qt::AlignCenter);
    m_caption = new QLabel(label, this);
    m_caption->setFont(Theme::font(13));
    m_caption->setAlignment(Qt::AlignCenter);
    column->addWidget(iconLabel);
    column->addWidget(m_caption);
}

QString MenuItem::label() const { return m_caption->text(); }

void MenuItem::setLabel(const QString &label) { m_caption->setText(label); }

void MenuItem::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void MenuItem::mouseReleaseEvent(QMouseEvent *event)
{
    const bool tap = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (!tap)
        return;
    if (m_onTap)
        m_onTap();
    emit tapped();
}
