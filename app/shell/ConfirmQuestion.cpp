// SPDX-License-Identifier: Apache-2.0
#include "shell/ConfirmQuestion.h"

#include "shell/DTexts.h"
#include "shell/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The base class is constructed first, so card() can already serve as the parent of both buttons
// in the initialiser list.
ConfirmQuestion::ConfirmQuestion(QWidget *context, const Texts &texts)
    : OverlayDialog(context), confirm_(new QPushButton(card())), cancel_(new QPushButton(card()))
{
    setObjectName(texts.name + QStringLiteral("Question"));
    auto *title = new QLabel(texts.title, card());
    title->setObjectName(texts.name + QStringLiteral("Title"));
    Theme::applyTextStyle(title, Theme::TextStyle::SmallHeading);
    auto *text = new QLabel(texts.text, card());
    text->setObjectName(texts.name + QStringLiteral("Text"));
    // Shows the text literally, so characters that look like markup are not interpreted.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setMinimumWidth(texts.textWidth);
    Theme::applyTextStyle(text, Theme::TextStyle::MediumBody);

    confirm_->setText(texts.confirm);
    cancel_->setText(DTexts().cancel());
    cancel_->setProperty("variant", "outlined");
    connect(cancel_, &QPushButton::clicked, this, &QWidget::close);
    connect(confirm_, &QPushButton::clicked, this, [this] {
        // Closes before emitting, so receivers of confirmed() run with the question already
        // dismissed and may open another dialog.
        close();
        emit confirmed();
    });

    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addStretch(1);
    row->addWidget(cancel_);
    row->addWidget(confirm_);
    content()->addWidget(title);
    content()->addWidget(text);
    content()->addLayout(row);
    // Enter triggers Cancel, and focus given to the dialog passes to that button, so a stray key
    // press does not confirm.
    setDefaultButton(cancel_);
    setFocusProxy(cancel_);
}
