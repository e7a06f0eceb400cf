// SPDX-License-Identifier: Apache-2.0
#include "elements/text/TextDataInputContainer.h"

#include "elements/text/TextEditingProvider.h"
#include "elements/text/TextFontStyleField.h"
#include "elements/text/TextInputField.h"
#include "label/CommonFunctionProvider.h"
#include "shell/LanguageProvider.h"
#include "shell/Providers.h"

#include <QVBoxLayout>

// Stacks the text input field above the font style field and keeps both up to date. A change in
// the text editing or common provider refreshes the two fields, and a change of language
// retranslates them. The container holds no text state of its own and only passes the calls on.
TextDataInputContainer::TextDataInputContainer(QWidget *parent)
    : QWidget(parent), inputField_(new TextInputField(this)),
      fontStyleField_(new TextFontStyleField(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    layout->addWidget(inputField_);
    layout->addWidget(fontStyleField_);
    layout->addStretch(1);

    // With this as the context object, Qt drops the connections when the container is destroyed,
    // so providers that live longer never call into a deleted widget.
    connect(&Providers::textEditingProvider(), &ObservableState::changed, this,
            &TextDataInputContainer::refresh);
    connect(&Providers::commonProvider(), &ObservableState::changed, this,
            &TextDataInputContainer::refresh);
    connect(&Providers::languageProvider(), &ObservableState::changed, this,
            &TextDataInputContainer::retranslate);
}

void TextDataInputContainer::refresh()
{
    inputField_->refresh();
    fontStyleField_->refresh();
}

void TextDataInputContainer::retranslate()
{
    inputField_->retranslate();
    fontStyleField_->retranslate();
}
