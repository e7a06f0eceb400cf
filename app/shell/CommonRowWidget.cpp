#include "shell/CommonRowWidget.h"

#include "shell/ScaledUnits.h"
#include "shell/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace {
constexpr int imageSide = 25; // scaled width × scaled height
}

CommonRowWidget::CommonRowWidget(const QString &label, const QString &imagePath, std::function<void()> onTap,
                                 QWidget *parent)
    : QWidget(parent), m_imagePath(imagePath), m_onTap(std::move(onTap))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(42, 6, 20, 6);
    m_caption = new QLabel(label, this);
    m_caption->setFont(Theme::font(16));
    m_image = new QLabel(this);
    m_image->setCursor(Qt::PointingHandCursor);
    m_image->installEventFilter(this);
    row->addWidget(m_caption, 1);
    row->addWidget(m_image);

    connect(&ScaledUnits::instance(), &ScaledUnits::scaleChanged, this, &CommonRowWidget::rescale);
    rescale();
}

QString CommonRowWidget::label() const { return m_caption->text(); }

void CommonRowWidget::setLabel(const QString &label) { m_caption->setText(label); }

void CommonRowWidget::rescale()
{
    const QSize size(qRound(scaledWidth(imageSide)), qRound(scaledHeight(imageSide)));
    const qreal dpr = devicePixelRatioF();
    QPixmap picture = QPixmap(m_imagePath).scaled(size * dpr, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(dpr);
    m_image->setFixedSize(size);
    m_image->setPixmap(picture);
}

bool CommonRowWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_image && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && m_image->rect().contains(mouse->position().toPoint())) {
            if (m_onTap)
                m_onTap();
            emit tapped();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
