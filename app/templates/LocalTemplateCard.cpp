// SPDX-License-Identifier: Apache-2.0
#include "templates/LocalTemplateCard.h"

#include "shell/DTexts.h"
#include "shell/ElidedLabel.h"
#include "shell/ScaledUnits.h"
#include "shell/Theme.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shows one template as a painted card with a picture, two lines of text and a delete button. The
// constructor builds the child widgets and their layout, while paintEvent() draws the box and its
// shadow behind them. The decoded image is kept at full size, and each resize makes a new scaled
// pixmap from it. Clicks leave the card by two ways: the delete button calls the given callback,
// and a left click elsewhere emits tapped().
constexpr int kMargin = 10;
constexpr int kRadius = 10;
constexpr int kShadow = 4;
constexpr int kDeleteIconSize = 20;

} // namespace

LocalTemplateCard::LocalTemplateCard(const std::optional<QByteArray> &thumbnail,
                                     const QString &name, const QString &width,
                                     const QString &height, std::function<void()> onDelete,
                                     QWidget *parent)
    : QWidget(parent)
{
    // Bytes that do not decode as PNG give a null image; the card then looks as it does without a
    // thumbnail, with an empty white area.
    if (thumbnail)
        thumbnail_ = QImage::fromData(*thumbnail, "PNG");
    setCursor(Qt::PointingHandCursor);
    const DTexts texts;

    picture_ = new QLabel(this);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setAutoFillBackground(true);
    picture_->setStyleSheet(QStringLiteral("QLabel { background: white; }"));
    picture_->setMinimumSize(1, 1);
    // With the Ignored policy the pixmap's own size does not count in the layout. Otherwise a
    // picture once scaled up would keep the card's picture area from shrinking again.
    picture_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    name_ = new ElidedLabel(this);
    QFont bold = Theme::font(Theme::TextStyle::MediumBody);
    bold.setBold(true);
    bold.setPixelSize(18);
    name_->setFont(bold);
    name_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // A long name is shortened at a word, whole in the tooltip.
    name_->setParts(texts.name() + QStringLiteral(": "), name);
    size_ = new QLabel(texts.size() + QStringLiteral(": ") + width + QStringLiteral("mm*") +
                           height + QStringLiteral("mm"),
                       this);
    size_->setFont(Theme::font(Theme::TextStyle::SmallBody));
    size_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    delete_ = new QToolButton(this);
    delete_->setObjectName(QStringLiteral("deleteTemplate"));
    delete_->setIcon(
        Theme::tintedIcon(QStringLiteral(":/assets/icons/material/delete.svg"), Theme::error));
    delete_->setIconSize({kDeleteIconSize, kDeleteIconSize});
    delete_->setAutoRaise(true);
    delete_->setToolTip(texts.delete_());
    // The button accepts its own mouse events, so a click on it does not also reach the card and
    // emit tapped(). An empty callback is skipped, as calling an empty std::function throws.
    connect(delete_, &QToolButton::clicked, this, [onDelete = std::move(onDelete)] {
        if (onDelete)
            onDelete();
    });

    auto *lines = new QVBoxLayout;
    lines->setSpacing(8);
    lines->addStretch(1);
    lines->addWidget(name_);
    lines->addWidget(size_);
    lines->addStretch(1);
    auto *row = new QHBoxLayout;
    row->addLayout(lines, 1);
    row->addWidget(delete_, 0, Qt::AlignVCenter);

    auto *info = new QWidget(this);
    info->setLayout(row);
    row->setContentsMargins(0, 0, 0, 0);
    info->setFixedHeight(qRound(scaledHeight(90)));

    auto *column = new QVBoxLayout(this);
    // The box is painted kMargin inside the widget, so the content starts 5 pixels within its edge
    // at the left, top and right.
    column->setContentsMargins(kMargin + 5, kMargin + 5, kMargin + 5, kMargin);
    column->setSpacing(0);
    column->addWidget(picture_, 1);
    column->addSpacing(qRound(scaledHeight(10)));
    column->addWidget(info);
}

void LocalTemplateCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
    // A soft light grey shadow: a few widening rounded outlines below the box.
    for (int i = kShadow; i > 0; --i) {
        // The nearly transparent layers overlap and add up, so the shadow is darkest next to the
        // box. The widest one, with i = 4, reaches 2 pixels above the box and 6 below, which fits
        // into the margin of 10.
        QColor shade(0, 0, 0, 10);
        painter.setPen(Qt::NoPen);
        painter.setBrush(shade);
        painter.drawRoundedRect(box.adjusted(-i, -i + 2, i, i + 2), kRadius + i, kRadius + i);
    }
    painter.setBrush(QColor(0xFA, 0xFA, 0xFA));
    painter.setPen(QPen(QColor(0xE6, 0xE6, 0xE6), 1));
    painter.drawRoundedRect(box, kRadius, kRadius);
}

void LocalTemplateCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeThumbnail();
}

void LocalTemplateCard::placeThumbnail()
{
    if (thumbnail_.isNull())
        return;
    const QSize area = picture_->contentsRect().size();
    if (area.isEmpty())
        return;
    // Scaled from the original each time, so repeated resizing does not blur the picture. An image
    // of 400 x 200 in an area of 150 x 100 becomes 150 x 75.
    picture_->setPixmap(
        QPixmap::fromImage(thumbnail_.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void LocalTemplateCard::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the card does not count, so a press can be taken back by dragging away.
    // The base class is called after the signal, so a slot must not delete the card at once.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit tapped();
    QWidget::mouseReleaseEvent(event);
}
