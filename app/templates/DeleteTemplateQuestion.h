// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "shell/OverlayDialog.h"

#include <QString>

class QPushButton;

// Asked before a template is deleted: "Delete the template …?" with Delete
// and Cancel. Cancel is the default (Enter), as are Escape and a tap beside
// the dialog; `confirmed` comes only from Delete.
class DeleteTemplateQuestion : public OverlayDialog {
    Q_OBJECT
  public:
    DeleteTemplateQuestion(QWidget *context, const QString &templateName);

    QPushButton *deleteButton() const { return delete_; }
    QPushButton *cancelButton() const { return cancel_; }

  signals:
    void confirmed();

  private:
    QPushButton *delete_;
    QPushButton *cancel_;
};
