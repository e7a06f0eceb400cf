// SPDX-License-Identifier: Apache-2.0
#include "shell/ToastOverlay.h"

#include "shell/ShellLog.h"
#include "shell/Theme.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Shows a short notice as a frameless window of its own near the bottom of another window.
// ToastOverlay::show() chooses that window with windowFor(), builds a ToastEntry as its child and
// starts the timer that deletes it. The entry filters the events of its parent window: a move or
// resize leads to place(), and hiding or showing is copied. A new size reaches resizeEvent(),
// which cuts the mask to the same rounded shape that paintEvent() fills.
constexpr int bottomOffset = 50;
constexpr int cornerRadius = 8;
constexpr int iconSize = 24;
constexpr int iconGap = 10;

QLabel *whiteLabel(const QString &text, const QFont &font, const QColor &colour, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    label->setWordWrap(true);
    Theme::setTextColour(label, colour);
    return label;
}

// A window that floats over another one: a dialog, a pop-up, a tool window.
bool isSecondaryWindow(const QWidget *window)
{
    return window->windowType() != Qt::Window;
}

// Takes the first visible QMainWindow in Qt's list of top-level widgets, or null when none is
// visible.
QWidget *visibleMainWindow()
{
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->isVisible() && qobject_cast<QMainWindow *>(window))
            return window;
    }
    return nullptr;
}

} // namespace

QWidget *ToastOverlay::windowFor(QWidget *context)
{
    QWidget *main = visibleMainWindow();
    // Without a context the visible main window is preferred to the active one, which may be a
    // dialog or null.
    if (!context)
        context = main ? main : QApplication::activeWindow();
    if (!context)
        return nullptr;
    QWidget *window = context->window();
    // A dialog belongs to the window it was opened from.
    while (window->parentWidget())
        window = window->parentWidget()->window();
    // The loop stops at a window without a parent. If that is a dialog opened without one, the
    // visible main window takes its place; with no main window the toast floats over the dialog
    // itself.
    return (isSecondaryWindow(window) && main) ? main : window;
}

void ToastOverlay::show(QWidget *context) const
{
    QWidget *window = windowFor(context);
    if (!window) {
        qCWarning(lcShell).noquote() << "Toast without a window: " + title;
        return;
    }
    auto *entry = new ToastEntry(*this, window);
    entry->show();
    entry->raise();
    // The entry is the timer's context object: if its parent window is destroyed first, the entry
    // goes with it and the call is dropped.
    QTimer::singleShot(duration, Qt::PreciseTimer, entry, &QObject::deleteLater);
}

ToastEntry::ToastEntry(const ToastOverlay &toast, QWidget *window)
    : QWidget(window, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                          Qt::WindowDoesNotAcceptFocus),
      background_(toast.backgroundColor)
{
    setObjectName(QStringLiteral("toast"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(iconGap);

    auto *icon = new QLabel(this);
    icon->setPixmap(
        Theme::tintedPixmap(toast.icon, toast.textColor, iconSize, devicePixelRatioF()));
    icon->setFixedSize(iconSize, iconSize);
    row->addWidget(icon, 0, Qt::AlignVCenter);

    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    title_ = whiteLabel(toast.title, Theme::font(14, QFont::Bold), toast.textColor, this);
    message_ = whiteLabel(toast.message, Theme::font(14), toast.textColor, this);
    // Hidden explicitly, so the empty label takes no room in the column and showsMessage() can
    // tell.
    message_->setVisible(!toast.message.isEmpty());
    column->addWidget(title_);
    column->addWidget(message_);
    row->addLayout(column, 1);

    window->installEventFilter(this);
    // Comes after the labels are in the layout, because the height is computed from them.
    place();
}

QString ToastEntry::title() const
{
    return title_->text();
}

QString ToastEntry::message() const
{
    return message_->text();
}

bool ToastEntry::showsMessage() const
{
    // isHidden() reflects the explicit hide alone; isVisible() would also be false while the toast
    // itself is not shown.
    return !message_->isHidden();
}

QRect ToastEntry::geometryInWindow() const
{
    return QRect(parentWidget()->mapFromGlobal(geometry().topLeft()), size());
}

void ToastEntry::place()
{
    const QWidget *window = parentWidget();
    // A tenth of the width stays free on either side: a window 1005 wide gives a margin of 100 and
    // a toast 805 wide.
    const int margin = window->width() / 10;
    const int width = window->width() - 2 * margin;
    // Wrapped labels grow taller as they get narrower, so the height is asked for at the final
    // width.
    const int height =
        layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : sizeHint().height();
    // The toast is a top-level window and needs screen coordinates. In a window 600 high, a toast
    // 48 high starts at 600 - 50 - 48 = 502.
    const QPoint topLeft =
        window->mapToGlobal(QPoint(margin, window->height() - bottomOffset - height));
    setGeometry(QRect(topLeft, QSize(width, height)));
}

void ToastEntry::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background_);
    painter.drawRoundedRect(rect(), cornerRadius, cornerRadius);
}

void ToastEntry::resizeEvent(QResizeEvent *event)
{
    // The toast is a window of its own: its corners are cut, not see-through.
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
    QWidget::resizeEvent(event);
}

bool ToastEntry::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget()) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            place();
            break;
        case QEvent::Hide:
            // The timer from show() runs on meanwhile, so a toast can expire while hidden.
            hide();
            break;
        case QEvent::Show:
            show();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
