// SPDX-License-Identifier: Apache-2.0
#include "shell/DAnimationLoaderWidget.h"

#include "shell/ScaledUnits.h"
#include "shell/Theme.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {
constexpr int animationWidth = 500; // scaled width
constexpr int gap = 24;
} // namespace

DAnimationLoaderWidget::DAnimationLoaderWidget(const QString &text, const QString &animation,
                                               bool showAction, QWidget *parent)
    : QWidget(parent), animation_(animation), showAction_(showAction)
{
    picture_ = new QLabel(this);
    picture_->setAlignment(Qt::AlignCenter);
    caption_ = new QLabel(text, this);
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setWordWrap(true);
    Theme::applyTextStyle(caption_, Theme::TextStyle::MediumBody);

    auto *column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->addStretch();
    column->addWidget(picture_, 0, Qt::AlignHCenter);
    column->addSpacing(gap);
    column->addWidget(caption_);
    column->addSpacing(gap);
    column->addStretch();

    // Falls back to 30 frames a second when the animation gives no usable rate. 25 frames a second
    // become 40 ms and 60 become 17 ms. The minimum of 1 matters because a zero interval would
    // fire on every pass of the event loop.
    const double rate = animation_.frameRate() > 0 ? animation_.frameRate() : 30.0;
    timer_.setInterval(qMax(1, qRound(1000.0 / rate)));
    connect(&timer_, &QTimer::timeout, this, &DAnimationLoaderWidget::advance);
    connect(&ScaledUnits::instance(), &ScaledUnits::scaleChanged, this,
            &DAnimationLoaderWidget::rescale);
    // Sets the size and draws frame 0, so a picture is in place before the timer first fires.
    rescale();
}

QString DAnimationLoaderWidget::text() const
{
    return caption_->text();
}

void DAnimationLoaderWidget::setText(const QString &text)
{
    caption_->setText(text);
}

QSize DAnimationLoaderWidget::animationSize() const
{
    return picture_->size();
}

void DAnimationLoaderWidget::showEvent(QShowEvent *event)
{
    // The timer runs only between show and hide, and frame_ is kept, so playback resumes where it
    // stopped.
    if (animation_.isValid())
        timer_.start();
    QWidget::showEvent(event);
}

void DAnimationLoaderWidget::hideEvent(QHideEvent *event)
{
    timer_.stop();
    QWidget::hideEvent(event);
}

void DAnimationLoaderWidget::advance()
{
    // With 60 frames, 59 is followed by 0. The minimum of 1 avoids a division by zero when there
    // are no frames.
    frame_ = (frame_ + 1) % qMax(1, animation_.frameCount());
    renderFrame();
}

void DAnimationLoaderWidget::rescale()
{
    const int width = qRound(scaledWidth(animationWidth));
    const QSize natural = animation_.defaultSize();
    // Keeps the animation's proportions: at a width of 500, a natural size of 400 by 300 gives a
    // height of 375. Without a natural size the area is square.
    const int height =
        natural.isEmpty() ? width : qRound(double(width) * natural.height() / natural.width());
    picture_->setFixedSize(width, height);
    renderFrame();
}

void DAnimationLoaderWidget::renderFrame()
{
    // Renders in device pixels for sharpness: 500 by 375 at ratio 2 is drawn as 1000 by 750.
    // image_ keeps the result for currentImage().
    const qreal dpr = devicePixelRatioF();
    image_ = animation_.render(frame_, picture_->size() * dpr);
    image_.setDevicePixelRatio(dpr);
    picture_->setPixmap(QPixmap::fromImage(image_));
}
