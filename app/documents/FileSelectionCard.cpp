// SPDX-License-Identifier: Apache-2.0
#include "documents/FileSelectionCard.h"

#include "shell/Theme.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Stacks a title, a picture and a button in a centred column and paints the card behind them
// itself. The owner supplies the texts through the setters and connects to button() to react to a
// click. The strip height is used by both the layout and the painting, so the column starts clear
// of the strip.
constexpr int kRadius = 16;
constexpr int kStripHeight = 8;
const QSize kPicture{106, 106};
const QSize kButton{447, 63};
} // namespace

FileSelectionCard::FileSelectionCard(QWidget *parent)
    : QWidget(parent), title_(new QLabel(this)), button_(new QPushButton(this))
{
    QColor titleColour = Theme::brand;
    titleColour.setAlphaF(0.8);
    title_->setFont(Theme::font(18, QFont::DemiBold));
    Theme::setTextColour(title_, titleColour);
    title_->setAlignment(Qt::AlignCenter);
    title_->setObjectName(QStringLiteral("selectionTitle"));

    auto *picture = new QLabel(this);
    picture->setPixmap(QPixmap(QStringLiteral(":/assets/icons/pdf_section/file.png"))
                           .scaled(kPicture, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    picture->setFixedSize(kPicture);
    picture->setAlignment(Qt::AlignCenter);

    button_->setObjectName(QStringLiteral("selectFromFileButton"));
    button_->setFixedSize(kButton);

    auto *column = new QVBoxLayout(this);
    // The top margin is 8 + 40 = 48, which leaves 40 pixels below the strip.
    column->setContentsMargins(48, kStripHeight + 40, 48, 48);
    column->setSpacing(32);
    column->addWidget(title_, 0, Qt::AlignHCenter);
    column->addWidget(picture, 0, Qt::AlignHCenter);
    column->addWidget(button_, 0, Qt::AlignHCenter);
}

void FileSelectionCard::setTitle(const QString &title)
{
    title_->setText(title);
}

void FileSelectionCard::setButtonText(const QString &text)
{
    button_->setText(text);
}

void FileSelectionCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // A pen 1 wide is centred on its path, so the half-pixel inset keeps the border inside the
    // widget: the left edge at 0.5 covers 0 to 1.
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    painter.fillPath(card, Qt::white);
    // The clip cuts the strip to the card's rounded top corners.
    painter.setClipPath(card);
    painter.fillRect(QRect(0, 0, width(), kStripHeight), QColor(0xD9, 0xD9, 0xD9));
    // The clip must go before the border is drawn, or the outer half of the line would be cut off.
    painter.setClipping(false);
    painter.setPen(QPen(Theme::outlineBorder, 1));
    painter.drawPath(card);
}
