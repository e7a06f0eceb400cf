// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "shell/OverlayDialog.h"

#include <QString>

class QPushButton;

// A question over the window: a title, a text and two buttons, Cancel and the
// one that goes on. Cancel is the default (Enter), as are Escape and a tap
// beside the dialog; `confirmed` comes only from the other button. The dialog
// is named `<name>Question`, its title and text `<name>Title` and `<name>Text`.
class ConfirmQuestion : public OverlayDialog {
    Q_OBJECT
  public:
    struct Texts {
        QString name;
        QString title;
        QString text;
        QString confirm;
        int textWidth = 360;
    };
    ConfirmQuestion(QWidget *context, const Texts &texts);

    QPushButton *confirmButton() const { return confirm_; }
    QPushButton *cancelButton() const { return cancel_; }

  signals:
    void confirmed();

  private:
    QPushButton *confirm_;
    QPushButton *cancel_;
};
