// SPDX-License-Identifier: Apache-2.0
#include "label/dialogs/PrintAnywayQuestion.h"

#include "shell/DTexts.h"
#include "shell/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PrintAnywayQuestion::PrintAnywayQuestion(QWidget *context, const QStringList &warnings)
    : OverlayDialog(context), print_(new QPushButton(card())), cancel_(new QPushButton(card()))
{
    setObjectName(QStringLiteral("printAnywayQuestion"));
    const DTexts texts;
    auto *title = new QLabel(texts.printAnywayQuestion(), card());
    title->setObjectName(QStringLiteral("printAnywayTitle"));
    Theme::applyTextStyle(title, Theme::TextStyle::SmallHeading);
    auto *lines = new QLabel(warnings.join(QLatin1Char('\n')), card());
    lines->setObjectName(QStringLiteral("printAnywayText"));
    lines->setTextFormat(Qt::PlainText);
    lines->setWordWrap(true);
    lines->setMinimumWidth(420);
    Theme::applyTextStyle(lines, Theme::TextStyle::MediumBody);

    print_->setText(texts.printAnyway());
    cancel_->setText(texts.cancel());
    cancel_->setProperty("variant", "outlined");
    connect(cancel_, &QPushButton::clicked, this, &QWidget::close);
    connect(print_, &QPushButton::clicked, this, [this] {
        close();
        emit confirmed();
    });

    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addStretch(1);
    row->addWidget(cancel_);
    row->addWidget(print_);
    content()->addWidget(title);
    content()->addWidget(lines);
    content()->addLayout(row);
    setDefaultButton(cancel_);
    setFocusProxy(cancel_);
}
