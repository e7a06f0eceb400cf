// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "shell/OverlayDialog.h"

class QLineEdit;

// Changes the label size: a width and a height in whole millimetres,
// checked against the limits of the chosen printer model. Refused entries
// open the "Invalid Input" message above the dialog, which stays open with
// the entries as typed.
class LabelSetupDialog : public OverlayDialog {
    Q_OBJECT
  public:
    explicit LabelSetupDialog(QWidget *context);

    QLineEdit *widthBox() const { return width_; }
    QLineEdit *heightBox() const { return height_; }
    // The "Invalid Input" message while it is open.
    OverlayDialog *message() const { return message_; }

    void labelSet();

  private:
    void showInvalidInput();

    QLineEdit *width_;
    QLineEdit *height_;
    OverlayDialog *message_ = nullptr;
};
