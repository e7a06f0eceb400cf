// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "shell/ConfirmQuestion.h"

#include <QStringList>

// Asked before a label prints with elements that will not print as asked
// (symbols too small to scan): "Print anyway?", one line per element, with
// Print Anyway and Cancel; `confirmed` comes only from Print Anyway.
class PrintAnywayQuestion : public ConfirmQuestion {
    Q_OBJECT
  public:
    PrintAnywayQuestion(QWidget *context, const QStringList &warnings);

    QPushButton *printButton() const { return confirmButton(); }
};
