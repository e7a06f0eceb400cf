// SPDX-License-Identifier: Apache-2.0
#include "shell/CommonRowWidget.h"

#include "shell/ScaledUnits.h"
#include "shell/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace {
constexpr int imageSide = 25; // scaled width × scaled height
}

CommonRowWidget::CommonRowWidget(const QString &label, const QString &imagePath,
                                 std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), imagePath_(imagePath), onTap_(std::move(onTap))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(42, 6, 20, 6);
    caption_ = new QLabel(label, this);
    caption_->setFont(Theme::font(16));
    image_ = new QLabel(this);
    image_->setCursor(Qt::PointingHandCursor);
    // QLabel has no click signal, so eventFilter() turns mouse releases on the image into taps.
    image_->installEventFilter(this);
    row->addWidget(caption_, 1);
    row->addWidget(image_);

    connect(&ScaledUnits::instance(), &ScaledUnits::scaleChanged, this, &CommonRowWidget::rescale);
    rescale();
}

QString CommonRowWidget::label() const
{
    return caption_->text();
}

void CommonRowWidget::setLabel(const QString &label)
{
    caption_->setText(label);
}

void CommonRowWidget::rescale()
{
    // The picture is reloaded from its path each time, so repeated scaling does not blur it. It is
    // scaled in device pixels: a 25 by 25 label at ratio 2 gets a 50 by 50 pixmap, drawn at 25 by
    // 25. The aspect ratio is ignored because width and height scale separately.
    const QSize size(qRound(scaledWidth(imageSide)), qRound(scaledHeight(imageSide)));
    const qreal dpr = devicePixelRatioF();
    QPixmap picture =
        QPixmap(imagePath_).scaled(size * dpr, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(dpr);
    image_->setFixedSize(size);
    image_->setPixmap(picture);
}

bool CommonRowWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == image_ && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Qt sends the release to the label that was pressed even when the pointer has left it, so
        // the position check lets a user cancel by dragging away. The callback runs before
        // tapped() is emitted, and may be empty.
        if (mouse->button() == Qt::LeftButton &&
            image_->rect().contains(mouse->position().toPoint())) {
            if (onTap_)
                onTap_();
            emit tapped();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
