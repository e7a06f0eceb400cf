/*
 * Shows queued messages one at a time in a label along a window's bottom edge. showSnackBar()
 * finds the window and its bar, creating the bar on first use, and hands the text to enqueue(). A
 * single-shot timer drives the rest: each timeout hides the label and shows the next message until
 * the queue is empty.
 */
#include "server/SnackBar.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QMainWindow>

SnackBar::SnackBar(QWidget *window) : QLabel(window)
{
    setObjectName(QStringLiteral("snackBar"));
    setStyleSheet(
        QStringLiteral("QLabel#snackBar { background: #323232; color: white; font-size: 14px;"
                       " padding: 14px 16px; }"));
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    hide();
    // The window must not be null. Its events are watched so that the bar can follow a resize.
    window->installEventFilter(this);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        hide();
        showNext();
    });
}

void SnackBar::enqueue(const QString &text, std::chrono::milliseconds duration)
{
    m_waiting.push_back({text, duration});
    // An active timer means a message is on show; its timeout will fetch this one.
    if (!m_timer.isActive())
        showNext();
}

void SnackBar::showNext()
{
    if (m_waiting.empty())
        return;
    const Message next = m_waiting.front();
    m_waiting.pop_front();
    setText(next.text);
    // The height comes from the size hint, so the text has to be set first.
    place();
    show();
    raise();
    m_timer.start(next.duration);
}

void SnackBar::place()
{
    const QWidget *window = parentWidget();
    const int height = sizeHint().height();
    // In a window 600 high, a bar 45 high starts at y = 555.
    setGeometry(0, window->height() - height, window->width(), height);
}

bool SnackBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QLabel::eventFilter(watched, event);
}

QWidget *SnackBar::applicationWindow()
{
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->isVisible() && qobject_cast<QMainWindow *>(window))
            return window;
    }
    if (QWidget *active = QApplication::activeWindow())
        return active;
    for (QWidget *window : windows) {
        const Qt::WindowType type = window->windowType();
        if (window->isVisible() && type != Qt::Popup && type != Qt::ToolTip)
            return window;
    }
    return nullptr;
}

void showSnackBar(const QString &text, std::chrono::milliseconds duration)
{
    QWidget *window = SnackBar::applicationWindow();
    if (!window) {
        qDebug().noquote() << "Snack bar without a window:" << text;
        return;
    }
    // Only direct children count, so a bar belonging to a nested widget is not reused.
    auto *bar = window->findChild<SnackBar *>(QString(), Qt::FindDirectChildrenOnly);
    if (!bar)
        bar = new SnackBar(window);
    bar->enqueue(text, duration);
}
