// SPDX-License-Identifier: Apache-2.0
#include "printer_bridge/TextFieldController.h"

// Keeps one text and announces its changes.
TextFieldController::TextFieldController(const QString &initialText, QObject *parent)
    : QObject(parent), text_(initialText)
{
}

void TextFieldController::setText(const QString &text)
{
    // Equal text emits nothing, so textChanged means a real change.
    if (text == text_)
        return;
    text_ = text;
    emit textChanged(text_);
}
