// SPDX-License-Identifier: Apache-2.0
#include "templates/DeleteTemplateQuestion.h"

#include "shell/DTexts.h"
#include "shell/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DeleteTemplateQuestion::DeleteTemplateQuestion(QWidget *context, const QString &templateName)
    : OverlayDialog(context), delete_(new QPushButton(card())), cancel_(new QPushButton(card()))
{
    setObjectName(QStringLiteral("deleteTemplateQuestion"));
    const DTexts texts;
    auto *title = new QLabel(texts.deleteTemplate(), card());
    title->setObjectName(QStringLiteral("deleteTemplateTitle"));
    Theme::applyTextStyle(title, Theme::TextStyle::SmallHeading);
    auto *question = new QLabel(texts.deleteTemplateQuestion().arg(templateName), card());
    question->setObjectName(QStringLiteral("deleteTemplateText"));
    question->setTextFormat(Qt::PlainText);
    question->setWordWrap(true);
    question->setMinimumWidth(360);
    Theme::applyTextStyle(question, Theme::TextStyle::MediumBody);

    delete_->setText(texts.delete_());
    cancel_->setText(texts.cancel());
    cancel_->setProperty("variant", "outlined");
    connect(cancel_, &QPushButton::clicked, this, &QWidget::close);
    connect(delete_, &QPushButton::clicked, this, [this] {
        close();
        emit confirmed();
    });

    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addStretch(1);
    row->addWidget(cancel_);
    row->addWidget(delete_);
    content()->addWidget(title);
    content()->addWidget(question);
    content()->addLayout(row);
    setDefaultButton(cancel_);
    setFocusProxy(cancel_);
}
