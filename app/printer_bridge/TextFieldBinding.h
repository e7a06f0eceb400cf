// SPDX-License-Identifier: Apache-2.0
#pragma once

class QLineEdit;
class TextFieldController;

// Shows the controller's text in the field and writes the user's edits back;
// from then on each follows the other.
void bindTextField(TextFieldController &controller, QLineEdit *field);
