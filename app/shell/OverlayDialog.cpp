// SPDX-License-Identifier: Apache-2.0
#include "shell/OverlayDialog.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Covers a window with a child widget that paints a translucent barrier and holds a card. The
// constructor attaches to the context's window and watches its resizes; open() fits the overlay to
// that window, places the card and takes the keyboard focus, so keys arrive here. Barrier taps and
// Escape both end in close(), whose event emits closed() before the dialog is deleted.
const QColor kBarrier(0, 0, 0, 138);

} // namespace

OverlayDialog::OverlayDialog(QWidget *context, bool closesOnBarrierTap)
    : QWidget(context ? context->window() : nullptr), closesOnBarrierTap_(closesOnBarrierTap),
      card_(new QWidget(this)), content_(new QVBoxLayout(card_))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    card_->setObjectName(QStringLiteral("overlayCard"));
    card_->setAttribute(Qt::WA_StyledBackground);
    card_->setStyleSheet(
        QStringLiteral("#overlayCard { background: white; border-radius: 12px; }"));
    content_->setContentsMargins(24, 24, 24, 20);
    content_->setSpacing(16);
    if (parentWidget())
        parentWidget()->installEventFilter(this);
}

void OverlayDialog::open()
{
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    placeCard();
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

bool OverlayDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        placeCard();
    }
    return QWidget::eventFilter(watched, event);
}

void OverlayDialog::placeCard()
{
    card_->adjustSize();
    // The card gets its preferred size but is cut to the overlay: a hint 500 high in a window 400
    // high gives 400.
    const QSize size = card_->sizeHint().boundedTo(this->size());
    card_->setGeometry(QRect(cardPosition(size), size));
}

QPoint OverlayDialog::cardPosition(QSize cardSize) const
{
    // An overlay 800 wide and a card 300 wide give x = (800 - 300) / 2 = 250.
    return {(width() - cardSize.width()) / 2, (height() - cardSize.height()) / 2};
}

void OverlayDialog::mousePressEvent(QMouseEvent *event)
{
    // Presses that the card's widgets ignore also arrive here, so the position must be tested
    // against the card, in the overlay's coordinates.
    if (closesOnBarrierTap_ && !card_->geometry().contains(event->position().toPoint()))
        close();
}

void OverlayDialog::setDefaultButton(QPushButton *button)
{
    if (defaultButton_)
        defaultButton_->setDefault(false);
    defaultButton_ = button;
    if (button)
        button->setDefault(true);
}

QPushButton *OverlayDialog::defaultButton() const
{
    return defaultButton_;
}

void OverlayDialog::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Text boxes pass Enter on; a focused button takes it as a click.
        auto *focused = qobject_cast<QAbstractButton *>(focusWidget());
        // A focused button wins over the default one only when it lies inside this dialog. The
        // default is held by a QPointer, so it reads as null once that button is deleted.
        QAbstractButton *target =
            focused && isAncestorOf(focused) ? focused : defaultButton_.data();
        // A hidden or disabled target is not clicked; Enter then goes on to QWidget's handler like
        // other keys.
        if (target && target->isVisible() && target->isEnabled()) {
            target->click();
            return;
        }
        break;
    }
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void OverlayDialog::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), kBarrier);
}

void OverlayDialog::closeEvent(QCloseEvent *event)
{
    emit closed();
    event->accept();
}
