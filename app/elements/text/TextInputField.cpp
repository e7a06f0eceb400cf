// SPDX-License-Identifier: Apache-2.0
#include "elements/text/TextInputField.h"

#include "elements/text/TextEditingProvider.h"
#include "label/model/LabelModel.h"
#include "label/panels/PanelWidgets.h"
#include "shell/DTexts.h"
#include "shell/Providers.h"

#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QTextOption>
#include <QTimer>
#include <QVBoxLayout>

TextInputField::TextInputField(QWidget *parent)
    : QWidget(parent),
      title_(new PanelSectionTitle(
          QStringLiteral(":/assets/icons/label_section/material/notes.svg"), this)),
      caption_(new PanelCaptionBox(this)), textBox_(new QTextEdit(this)),
      addField_(new QPushButton(this))
{
    textBox_->setAcceptRichText(false);
    textBox_->setFixedHeight(100);
    textBox_->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    // The press does nothing, as on every element panel.
    addField_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(title_);
    layout->addWidget(caption_);
    layout->addWidget(textBox_);
    layout->addWidget(addField_);

    connect(textBox_, &QTextEdit::textChanged, this, &TextInputField::textEdited);
    retranslate();
    refresh();
}

void TextInputField::retranslate()
{
    const DTexts texts;
    title_->setText(texts.content());
    caption_->setText(texts.textInputField());
    addField_->setText(texts.addField());
}

void TextInputField::refresh()
{
    const TextGroup &group = labelModel().text;
    const int selected = group.selectedTextCodeIndex;
    if (!group.isValidIndex(selected))
        return;
    const ContentHolderRef &holder = group.textControllers[selected];
    if (holder != boundHolder_) {
        boundHolder_ = holder;
        const QSignalBlocker blocker(textBox_);
        textBox_->setPlainText(holder->text);
        textBox_->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    }
    if (group.textFocusNodes[selected]->takeFocusRequest()) {
        // The panel may only just have been created; focus once it is shown.
        QTimer::singleShot(0, textBox_, [box = textBox_] {
            box->setFocus(Qt::OtherFocusReason);
            box->moveCursor(QTextCursor::End);
        });
    }
}

void TextInputField::textEdited()
{
    if (!boundHolder_)
        return;
    boundHolder_->text = textBox_->toPlainText();
    Providers::textEditingProvider().updateTextInputData(boundHolder_->text);
}
