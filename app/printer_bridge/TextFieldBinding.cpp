// SPDX-License-Identifier: Apache-2.0
#include "printer_bridge/TextFieldBinding.h"

#include "printer_bridge/TextFieldController.h"

#include <QLineEdit>

// Fills the field before connecting, then links both directions.
void bindTextField(TextFieldController &controller, QLineEdit *field)
{
    field->setText(controller.text());
    QObject::connect(field, &QLineEdit::textEdited, &controller, &TextFieldController::setText);
    QObject::connect(&controller, &TextFieldController::textChanged, field,
                     [field](const QString &text) {
                         // After the user's own edit the field already holds this text, and
                         // setting it again would move the cursor.
                         if (field->text() != text)
                             field->setText(text);
                     });
}
