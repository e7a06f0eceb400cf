// SPDX-License-Identifier: Apache-2.0
#include "elements/text/TextInputField.h"

#include "elements/text/TextEditingProvider.h"
#include "label/model/LabelModel.h"
#include "label/model/TextLength.h"
#include "label/panels/PanelContentField.h"
#include "shell/DLoaders.h"
#include "shell/DTexts.h"
#include "shell/Providers.h"

#include <QVBoxLayout>

// Links the panel's text box to the selected text element. The constructor connects the box's
// edits to the text editing provider, which writes them to the selected element; refresh() goes
// the other way and binds the box to that element's controller, focus node and text. The same
// kMaxTextLength is given to the box and shown in the warning.
TextInputField::TextInputField(QWidget *parent)
    : QWidget(parent), content_(new PanelContentField(PanelContentField::Content::FreeText,
                                                      int(kMaxTextLength), this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content_);
    // With this as context, the connection ends when the field is destroyed.
    connect(content_, &PanelContentField::edited, this, [](const QString &text) {
        Providers::textEditingProvider().updateTextInputData(text);
    });
    connect(content_, &PanelContentField::refusedAsTooLong, this, [this] {
        DLoaders::showWarningToast(this, DTexts().textTooLong().arg(kMaxTextLength));
    });
    retranslate();
    refresh();
}

QTextEdit *TextInputField::textBox() const
{
    return content_->textBox();
}

void TextInputField::retranslate()
{
    const DTexts texts;
    content_->setTexts(texts.content(), texts.textInputField(), texts.addField());
}

void TextInputField::refresh()
{
    const TextGroup &group = labelModel().text;
    const int selected = group.selectedTextCodeIndex;
    // An invalid selection leaves the previous binding in place.
    if (group.isValidIndex(selected))
        content_->bind(group.textControllers[selected], group.textFocusNodes[selected],
                       group.textCodes[selected]);
}
