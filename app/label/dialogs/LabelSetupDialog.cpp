// SPDX-License-Identifier: Apache-2.0
#include "label/dialogs/LabelSetupDialog.h"

#include "label/LabelPrinterProvider.h"
#include "shell/DTexts.h"
#include "shell/DigitsValidator.h"
#include "shell/Providers.h"
#include "shell/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shows the current label width and height in two boxes and passes their texts to the provider
// when the user confirms. If the provider takes them, the dialog closes; if not, a message opens
// above it and returns the focus to the width box when it closes. Cancel closes the dialog without
// touching the provider.
constexpr int kCaptionWidth = 100;
// Three digits allow up to 999; the limits of the model come into play only in labelSet().
constexpr int kMaxDigits = 3;

QLineEdit *sizeBox(int value, const QString &hint, QWidget *parent)
{
    auto *box = new QLineEdit(QString::number(value), parent);
    box->setMaxLength(kMaxDigits);
    // A line edit does not take ownership of its validator, so the box is made its parent and
    // deletes it.
    box->setValidator(new DigitsValidator(kMaxDigits, box));
    box->setPlaceholderText(hint);
    box->setInputMethodHints(Qt::ImhDigitsOnly);
    box->setFrame(false);
    box->setStyleSheet(QStringLiteral("QLineEdit { border: none; background: #F5F5F5; }"));
    box->setMinimumWidth(180);
    return box;
}

QHBoxLayout *captionRow(const QString &caption, QLineEdit *box)
{
    // Has no parent yet: it gets one when the row joins a layout that is installed on a widget.
    auto *label = new QLabel(caption);
    label->setFixedWidth(kCaptionWidth);
    Theme::applyTextStyle(label, Theme::TextStyle::MediumBody);
    auto *row = new QHBoxLayout;
    row->addWidget(label);
    // Only the box stretches, so the boxes of both rows start at the same x after the fixed
    // caption width.
    row->addWidget(box, 1);
    return row;
}

QHBoxLayout *buttonRow(QPushButton *left, QPushButton *right)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    // The stretch in front takes up the free width and keeps both buttons at the right edge.
    row->addStretch(1);
    row->addWidget(left);
    row->addWidget(right);
    return row;
}

QLabel *dialogTitle(const QString &text)
{
    auto *title = new QLabel(text);
    Theme::applyTextStyle(title, Theme::TextStyle::SmallHeading);
    return title;
}

} // namespace

LabelSetupDialog::LabelSetupDialog(QWidget *context) : OverlayDialog(context)
{
    const DTexts texts;
    const LabelPrinterProvider &printer = Providers::labelPrinterProvider();
    width_ = sizeBox(printer.labelWidth, texts.enterWidth(), card());
    height_ = sizeBox(printer.labelHeight, texts.enterHeight(), card());

    auto *cancel = new QPushButton(texts.cancel(), card());
    cancel->setProperty("variant", "outlined");
    auto *labelSetButton = new QPushButton(texts.labelSet(), card());
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(labelSetButton, &QPushButton::clicked, this, &LabelSetupDialog::labelSet);
    setDefaultButton(labelSetButton);

    content()->addWidget(dialogTitle(texts.labelSetup()));
    content()->addLayout(captionRow(texts.widthM(), width_));
    content()->addLayout(captionRow(texts.heightM(), height_));
    content()->addSpacing(8);
    content()->addLayout(buttonRow(cancel, labelSetButton));
    // Focus given to the dialog as a whole lands in the width box, ready for typing.
    setFocusProxy(width_);
}

void LabelSetupDialog::labelSet()
{
    LabelPrinterProvider &printer = Providers::labelPrinterProvider();
    // The texts go over as typed; the result alone decides between closing and the message, so the
    // boxes need no check here.
    if (printer.applyLabelSize(width_->text(), height_->text(),
                               LabelPrinterProvider::chosenModelLimits()))
        close();
    else
        showInvalidInput();
}

void LabelSetupDialog::showInvalidInput()
{
    const DTexts texts;
    // Kept in a member so that message() can return it; the closed handler below must clear it.
    message_ = new OverlayDialog(this);
    auto *text =
        new QLabel(texts.isChinese()
                       ? QStringLiteral("选定的打印机型号大于纸张宽度和高度")
                       : QStringLiteral("Selected printer model more than paper Width and height"),
                   message_->card());
    text->setWordWrap(true);
    text->setMinimumWidth(320);
    Theme::applyTextStyle(text, Theme::TextStyle::MediumBody);
    auto *ok = new QPushButton(texts.oK(), message_->card());
    connect(ok, &QPushButton::clicked, message_, &QWidget::close);
    // The pointer is cleared as the message closes, so message() does not return a closed dialog.
    // With this dialog as the receiver, the connection ends when the dialog is destroyed.
    connect(message_, &OverlayDialog::closed, this, [this] {
        message_ = nullptr;
        width_->setFocus();
    });

    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    message_->content()->addWidget(dialogTitle(texts.invalidInput()));
    message_->content()->addWidget(text);
    message_->content()->addLayout(row);
    message_->setDefaultButton(ok);
    message_->setFocusProxy(ok);
    // Opened last, once the card has its content and the focus proxy is set.
    message_->open();
}
