// SPDX-License-Identifier: Apache-2.0
#include "shell/WheelFocusGuard.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// Controls whose value the wheel changes. Scroll bars are what the wheel
// is for, so they are left alone.
bool isValueControl(const QObject *object)
{
    if (qobject_cast<const QScrollBar *>(object))
        return false;
    return qobject_cast<const QAbstractSlider *>(object) ||
           qobject_cast<const QComboBox *>(object) ||
           qobject_cast<const QAbstractSpinBox *>(object);
}

// Set on a control while it has a focus the user gave it (a click, Tab, a
// shortcut); a focus it got by itself, as the first field of a window that
// opens, does not make the wheel change it.
const char *const kFocusGiven = "wheelFocusGiven";

bool givenByTheUser(Qt::FocusReason reason)
{
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
           reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

// The focus only goes away for a while: to another window, or to the
// control's own pop-up.
bool onlyForAWhile(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

QAbstractScrollArea *scrollAreaAround(QWidget *widget)
{
    for (QWidget *outer = widget; !outer->isWindow();) {
        outer = outer->parentWidget();
        if (auto *area = qobject_cast<QAbstractScrollArea *>(outer))
            return area;
    }
    return nullptr;
}

class WheelFocusGuard : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!isValueControl(watched))
            return QObject::eventFilter(watched, event);
        auto *widget = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::Polish:
            // Qt gives the focus to a WheelFocus widget before anyone sees
            // the wheel event; without the wheel bit a click or Tab is needed.
            if ((widget->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
                widget->setFocusPolicy(Qt::StrongFocus);
            break;
        case QEvent::FocusIn:
            if (givenByTheUser(static_cast<QFocusEvent *>(event)->reason()))
                widget->setProperty(kFocusGiven, true);
            break;
        case QEvent::FocusOut:
            if (!onlyForAWhile(static_cast<QFocusEvent *>(event)->reason()))
                widget->setProperty(kFocusGiven, false);
            break;
        case QEvent::Wheel:
            if (!widget->hasFocus() || !widget->property(kFocusGiven).toBool())
                return scrollAround(widget, static_cast<QWheelEvent *>(event));
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    // Hands the wheel to the nearest scrolling area around the control.
    static bool scrollAround(QWidget *control, QWheelEvent *wheel)
    {
        QAbstractScrollArea *area = scrollAreaAround(control);
        if (!area) {
            // Nothing to scroll: the control keeps its value and the event
            // goes on to its parents.
            wheel->ignore();
            return true;
        }
        QWidget *viewport = area->viewport();
        const QPointF global = wheel->globalPosition();
        QWheelEvent forwarded(viewport->mapFromGlobal(global), global, wheel->pixelDelta(),
                              wheel->angleDelta(), wheel->buttons(), wheel->modifiers(),
                              wheel->phase(), wheel->inverted(), wheel->source(),
                              wheel->pointingDevice());
        QCoreApplication::sendEvent(viewport, &forwarded);
        wheel->accept();
        return true;
    }
};

} // namespace

void installWheelFocusGuard(QApplication &application)
{
    const QString name = QStringLiteral("wheelFocusGuard");
    if (application.findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *guard = new WheelFocusGuard(&application);
    guard->setObjectName(name);
    application.installEventFilter(guard);
}
