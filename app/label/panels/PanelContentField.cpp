// SPDX-License-Identifier: Apache-2.0
#include "label/panels/PanelContentField.h"

#include "label/panels/PanelWidgets.h"

#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QTextOption>
#include <QTimer>
#include <QVBoxLayout>

PanelContentField::PanelContentField(int maxLength, QWidget *parent)
    : QWidget(parent), maxLength_(maxLength),
      title_(new PanelSectionTitle(
          QStringLiteral(":/assets/icons/label_section/material/notes.svg"), this)),
      caption_(new PanelCaptionBox(this)), textBox_(new QTextEdit(this)),
      addField_(new QPushButton(this))
{
    textBox_->setAcceptRichText(false);
    textBox_->setFixedHeight(100);
    textBox_->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    addField_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(title_);
    layout->addWidget(caption_);
    layout->addWidget(textBox_);
    layout->addWidget(addField_);
    connect(textBox_, &QTextEdit::textChanged, this, &PanelContentField::textChanged);
}

void PanelContentField::setTexts(const QString &title, const QString &caption,
                                 const QString &addField)
{
    title_->setText(title);
    caption_->setText(caption);
    addField_->setText(addField);
}

void PanelContentField::bind(const ContentHolderRef &holder, const FocusHandleRef &focus)
{
    // The holder's content may also have been set from outside the box (a
    // table cell tap puts the cell's text there).
    const QString content = holder ? holder->text : QString();
    if (holder != boundHolder_ || content != textBox_->toPlainText()) {
        boundHolder_ = holder;
        showContent(content);
    }
    if (focus && focus->takeFocusRequest()) {
        // The panel may only just have been created; focus once it is shown.
        QTimer::singleShot(0, textBox_, [box = textBox_] {
            box->setFocus(Qt::OtherFocusReason);
            box->moveCursor(QTextCursor::End);
        });
    }
}

void PanelContentField::showContent(const QString &content)
{
    const QSignalBlocker blocker(textBox_);
    textBox_->setPlainText(content);
    textBox_->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    textBox_->moveCursor(QTextCursor::End);
}

void PanelContentField::textChanged()
{
    if (!boundHolder_)
        return;
    const QString content = textBox_->toPlainText();
    if (maxLength_ > 0 && content.size() > maxLength_) {
        showContent(boundHolder_->text);
        return;
    }
    boundHolder_->text = content;
    emit edited(content);
}
