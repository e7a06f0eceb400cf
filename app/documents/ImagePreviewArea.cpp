// SPDX-License-Identifier: Apache-2.0
#include "documents/ImagePreviewArea.h"

#include "shell/Theme.h"

#include <QMovie>
#include <QPainter>
#include <QPainterPath>

namespace {
// Paints one of three states on a rounded tinted area: a loading animation, a message or a turned
// picture. The show methods only store the state and request a repaint; paintEvent() then tests
// loading first, message second and picture last. Each show method therefore clears what would
// outrank or outlive its own state.
constexpr int kAreaHeight = 700;
const QSizeF kPictureBox{800, 700};
const QColor kTint{0xF1, 0xF5, 0xF8};
} // namespace

ImagePreviewArea::ImagePreviewArea(QWidget *parent)
    : QWidget(parent), spinner_(new QMovie(QStringLiteral(":/assets/logos/loading.gif"), {}, this))
{
    setObjectName(QStringLiteral("imagePreview"));
    setFixedHeight(kAreaHeight);
    setMinimumWidth(300);
    // Frames change only while the movie runs, so stopping it in showImage() and showMessage()
    // also ends these repaints.
    connect(spinner_, &QMovie::frameChanged, this, [this] { update(); });
}

void ImagePreviewArea::showLoading()
{
    loading_ = true;
    message_.clear();
    image_ = QImage();
    spinner_->start();
    update();
}

void ImagePreviewArea::showImage(const QImage &image, int rotation)
{
    loading_ = false;
    spinner_->stop();
    message_.clear();
    image_ = image;
    rotation_ = rotation;
    update();
}

void ImagePreviewArea::showMessage(const QString &message)
{
    loading_ = false;
    spinner_->stop();
    image_ = QImage();
    message_ = message;
    update();
}

void ImagePreviewArea::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath area;
    area.addRoundedRect(QRectF(rect()), 12, 12);
    painter.fillPath(area, kTint);
    if (loading_) {
        const QPixmap frame = spinner_->currentPixmap();
        const QSize side = frame.size().scaled(96, 96, Qt::KeepAspectRatio);
        painter.drawPixmap(
            QRect(rect().center() - QPoint(side.width() / 2, side.height() / 2), side), frame);
        return;
    }
    if (!message_.isEmpty()) {
        painter.setPen(Theme::text);
        painter.setFont(Theme::font(Theme::TextStyle::MediumBody));
        painter.drawText(rect().adjusted(24, 24, -24, -24), Qt::AlignCenter | Qt::TextWordWrap,
                         message_);
        return;
    }
    if (image_.isNull())
        return;
    // The box is 800 × 700 but never wider than the area; the picture fits
    // the box as it stands after the turn.
    const QSizeF box(std::min(kPictureBox.width(), double(width()) - 24),
                     std::min(kPictureBox.height(), double(height()) - 24));
    // After a quarter turn the sides swap, so the fit is computed on the turned shape and swapped
    // back for drawing. A 4000 × 3000 picture at 90 in an 800 × 676 box counts as 3000 × 4000,
    // fits as 507 × 676 and is drawn as 676 × 507.
    const bool quarter = rotation_ == 90 || rotation_ == 270;
    const QSizeF turned = quarter ? QSizeF(image_.height(), image_.width()) : QSizeF(image_.size());
    const QSizeF fitted = turned.scaled(box, Qt::KeepAspectRatio);
    const QSizeF drawn = quarter ? QSizeF(fitted.height(), fitted.width()) : fitted;
    // With the origin at the centre, the rotation turns the picture in place.
    painter.translate(QRectF(rect()).center());
    painter.rotate(rotation_);
    painter.drawImage(QRectF(QPointF(-drawn.width() / 2, -drawn.height() / 2), drawn), image_);
}
