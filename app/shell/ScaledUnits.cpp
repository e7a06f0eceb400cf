// SPDX-License-Identifier: Apache-2.0
#include "shell/ScaledUnits.h"

#include <QEvent>
#include <QWidget>

// Turns the size of one tracked window into scale factors shared by the whole program. track()
// moves the event filter to the new window, whose resizes then go out as scaleChanged() so that
// users read the factors again.
ScaledUnits &ScaledUnits::instance()
{
    static ScaledUnits units;
    return units;
}

void ScaledUnits::track(QWidget *window)
{
    if (window_)
        window_->removeEventFilter(this);
    window_ = window;
    if (window)
        window->installEventFilter(this);
    emit scaleChanged();
}

QSize ScaledUnits::windowSize() const
{
    // The QPointer clears itself when the window is destroyed, and both factors return to 1.
    return window_ ? window_->size() : designSize;
}

double ScaledUnits::widthFactor() const
{
    // A window 1080 wide gives 1080 / 1440 = 0.75; the cast avoids integer division.
    return double(windowSize().width()) / designSize.width();
}

double ScaledUnits::heightFactor() const
{
    return double(windowSize().height()) / designSize.height();
}

bool ScaledUnits::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_ && event->type() == QEvent::Resize)
        emit scaleChanged();
    return QObject::eventFilter(watched, event);
}
