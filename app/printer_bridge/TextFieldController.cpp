// SPDX-License-Identifier: Apache-2.0
#include "printer_bridge/TextFieldController.h"

#include <QLineEdit>

TextFieldController::TextFieldController(const QString &initialText, QObject *parent)
    : QObject(parent), text_(initialText)
{
}

void TextFieldController::setText(const QString &text)
{
    if (text == text_)
        return;
    text_ = text;
    emit textChanged(text_);
}

void TextFieldController::bind(QLineEdit *field)
{
    field->setText(text_);
    connect(field, &QLineEdit::textEdited, this, &TextFieldController::setText);
    connect(this, &TextFieldController::textChanged, field, [field](const QString &text) {
        if (field->text() != text)
            field->setText(text);
    });
}
