// SPDX-License-Identifier: Apache-2.0
#include "shell/QuitShortcut.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

class QuitKeyFilter : public QObject {
  public:
    explicit QuitKeyFilter(QWidget &window) : QObject(&window), window_(&window)
    {
        qApp->installEventFilter(this);
        // Qt ends the program when its last window closes by posting a quit
        // that any window shown before it is handled takes back; a toast
        // raised as the window closes (the label saved on the way out) kept
        // the program running without a window. The quit is asked for here
        // outright.
        connect(qGuiApp, &QGuiApplication::lastWindowClosed, this, [this] {
            if (window_ && !window_->isVisible())
                QCoreApplication::quit();
        });
    }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && window_ &&
            static_cast<QKeyEvent *>(event)->keyCombination() ==
                QKeyCombination(Qt::ControlModifier, Qt::Key_Q)) {
            if (window_->close())
                QCoreApplication::quit();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QPointer<QWidget> window_;
};

} // namespace

void installQuitShortcut(QWidget &mainWindow)
{
    new QuitKeyFilter(mainWindow);
}
