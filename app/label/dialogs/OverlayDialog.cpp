// SPDX-License-Identifier: Apache-2.0
#include "label/dialogs/OverlayDialog.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Covers the parent window with a half-transparent barrier and centres a card on it that holds the
// content of the dialog. open() fits the overlay to the window and places the card, and the event
// filter does both again when the window is resized. Escape and, if allowed, a press on the
// barrier lead through close() to closeEvent(), which emits closed().
const QColor kBarrier(0, 0, 0, 138);

} // namespace

OverlayDialog::OverlayDialog(QWidget *context, bool closesOnBarrierTap)
    : QWidget(context ? context->window() : nullptr), closesOnBarrierTap_(closesOnBarrierTap),
      card_(new QWidget(this)), content_(new QVBoxLayout(card_))
{
    // The object is deleted after closing, so holders of a pointer must drop it on closed().
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    card_->setObjectName(QStringLiteral("overlayCard"));
    card_->setAttribute(Qt::WA_StyledBackground);
    // The selector names the card, so its child widgets do not take on this background and radius.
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
    // A card that wants 700 pixels in an overlay 600 high gets 600.
    const QSize size = card_->sizeHint().boundedTo(this->size());
    card_->setGeometry(QRect(cardPosition(size), size));
}

QPoint OverlayDialog::cardPosition(QSize cardSize) const
{
    return {(width() - cardSize.width()) / 2, (height() - cardSize.height()) / 2};
}

void OverlayDialog::mousePressEvent(QMouseEvent *event)
{
    // Presses that the card's widgets leave unhandled arrive here too, hence the position check.
    if (closesOnBarrierTap_ && !card_->geometry().contains(event->position().toPoint()))
        close();
}

void OverlayDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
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
