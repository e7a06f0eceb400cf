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

DAnimationLoaderWidget::DAnimationLoaderWidget(const QString &text, const QString &animation, bool showAction,
                                               QWidget *parent)
    : QWidget(parent), m_animation(animation), m_showAction(showAction)
{
    m_picture = new QLabel(this);
    m_picture->setAlignment(Qt::AlignCenter);
    m_caption = new QLabel(text, this);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setWordWrap(true);
    Theme::applyTextStyle(m_caption, Theme::TextStyle::MediumBody);

    auto *column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->addStretch();
    column->addWidget(m_picture, 0, Qt::AlignHCenter);
    column->addSpacing(gap);
    column->addWidget(m_caption);
    column->addSpacing(gap);
    column->addStretch();

    const double rate = m_animation.frameRate() > 0 ? m_animation.frameRate() : 30.0;
    m_timer.setInterval(qMax(1, qRound(1000.0 / rate)));
    connect(&m_timer, &QTimer::timeout, this, &DAnimationLoaderWidget::advance);
    connect(&ScaledUnits::instance(), &ScaledUnits::scaleChanged, this, &DAnimationLoaderWidget::rescale);
    rescale();
}

QString DAnimationLoaderWidget::text() const { return m_caption->text(); }

void DAnimationLoaderWidget::setText(const QString &text) { m_caption->setText(text); }

QSize DAnimationLoaderWidget::animationSize() const { return m_picture->size(); }

void DAnimationLoaderWidget::showEvent(QShowEvent *event)
{
    if (m_animation.isValid())
        m_timer.start();
    QWidget::showEvent(event);
}

void DAnimationLoaderWidget::hideEvent(QHideEvent *event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}

void DAnimationLoaderWidget::advance()
{
    m_frame = (m_frame + 1) % qMax(1, m_animation.frameCount());
    renderFrame();
}

void DAnimationLoaderWidget::rescale()
{
    const int width = qRound(scaledWidth(animationWidth));
    const QSize natural = m_animation.defaultSize();
    const int height = natural.isEmpty() ? width : qRound(double(width) * natural.height() / natural.width());
    m_picture->setFixedSize(width, height);
    renderFrame();
}

void DAnimationLoaderWidget::renderFrame()
{
    const qreal dpr = devicePixelRatioF();
    m_image = m_animation.render(m_frame, m_picture->size() * dpr);
    m_image.setDevicePixelRatio(dpr);
    m_picture->setPixmap(QPixmap::fromImage(m_image));
}
