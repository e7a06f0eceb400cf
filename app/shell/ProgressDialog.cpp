// SPDX-License-Identifier: Apache-2.0
#include "shell/ProgressDialog.h"

#include "shell/Theme.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Lays out an animated picture, an optional caption and an optional button in a modal box of fixed
// size. The constructor measures the texts first and gives the picture the height that remains.
// The show and hide events start and stop the movie, so it does not run while the box is hidden.
constexpr int cornerRadius = 10;
const QString loadingPicture = QStringLiteral(":/assets/logos/loading.gif");
} // namespace

ProgressDialog::ProgressDialog(QWidget *parent, QSize size, const QString &caption,
                               const QString &buttonText)
    : RoundedDialog(parent, Qt::Dialog, cornerRadius), caption_(caption),
      movie_(new QMovie(loadingPicture, {}, this))
{
    setModal(true);
    setFixedSize(size);

    // An eighth of the shorter side, at most 16: a 400 × 400 box gets min(16, 50) = 16, an 80 ×
    // 200 box gets 10.
    const int padding = qMin(16, qMin(size.width(), size.height()) / 8);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(12);

    int reserved = 0;
    QLabel *captionLabel = nullptr;
    if (!caption.isEmpty()) {
        captionLabel = new QLabel(caption, this);
        Theme::applyTextStyle(captionLabel, Theme::TextStyle::MediumBody);
        captionLabel->setAlignment(Qt::AlignCenter);
        captionLabel->setWordWrap(true);
        // Each optional part reserves its own height plus the one gap it adds to the column.
        reserved += captionLabel->sizeHint().height() + column->spacing();
    }
    if (!buttonText.isEmpty()) {
        button_ = new QPushButton(buttonText, this);
        connect(button_, &QPushButton::clicked, this, &ProgressDialog::buttonClicked);
        reserved += button_->sizeHint().height() + column->spacing();
    }

    // The picture takes the room that the caption and the button leave.
    const int side =
        qMax(8, qMin(size.width() - 2 * padding, size.height() - 2 * padding - reserved));
    auto *picture = new QLabel(this);
    picture->setAlignment(Qt::AlignCenter);
    // In a 400 × 400 box with padding 16 and 52 reserved, side is min(368, 316) = 316, and the cap
    // makes the picture 160. When the texts leave no room, the lower bound of 8 keeps the size
    // positive.
    movie_->setScaledSize(QSize(qMin(side, 160), qMin(side, 160)));
    picture->setMovie(movie_);

    column->addStretch();
    column->addWidget(picture, 0, Qt::AlignCenter);
    if (captionLabel)
        column->addWidget(captionLabel);
    if (button_)
        column->addWidget(button_, 0, Qt::AlignCenter);
    column->addStretch();
}

// QDialog's own handler would reject the dialog on Escape, so the key is accepted here and not
// passed on.
void ProgressDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    RoundedDialog::keyPressEvent(event);
}

void ProgressDialog::showEvent(QShowEvent *event)
{
    movie_->start();
    RoundedDialog::showEvent(event);
}

void ProgressDialog::hideEvent(QHideEvent *event)
{
    movie_->stop();
    RoundedDialog::hideEvent(event);
}
