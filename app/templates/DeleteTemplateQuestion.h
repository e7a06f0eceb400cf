// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "shell/ConfirmQuestion.h"

// Asked before a template is deleted: "Delete the template …?" with Delete
// and Cancel; `confirmed` comes only from Delete.
class DeleteTemplateQuestion : public ConfirmQuestion {
    Q_OBJECT
  public:
    DeleteTemplateQuestion(QWidget *context, const QString &templateName);

    QPushButton *deleteButton() const { return confirmButton(); }
};
