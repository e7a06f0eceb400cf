#include "shell/ScaledUnits.h"

#include <QEvent>
#include <QWidget>

ScaledUnits &ScaledUnits::instance()
{
    static ScaledUnits units;
    return units;
}

void ScaledUnits::track(QWidget *window)
{
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (window)
        window->installEventFilter(this);
    emit scaleChanged();
}

QSize ScaledUnits::windowSize() const { return m_window ? m_window->size() : designSize; }

double ScaledUnits::widthFactor() const { return double(windowSize().width()) / designSize.width(); }

double ScaledUnits::heightFactor() const { return double(windowSize().height()) / designSize.height(); }

bool ScaledUnits::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        emit scaleChanged();
    return QObject::eventFilter(watched, event);
}
