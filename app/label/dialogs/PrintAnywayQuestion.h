// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "shell/OverlayDialog.h"

#include <QStringList>

class QPushButton;

// Asked before a label prints with elements that will not print as asked
// (symbols too small to scan): "Print anyway?", one line per element, with
// Print Anyway and Cancel. Cancel is the default (Enter), as are Escape and a
// tap beside the dialog; `confirmed` comes only from Print Anyway.
class PrintAnywayQuestion : public OverlayDialog {
    Q_OBJECT
  public:
    PrintAnywayQuestion(QWidget *context, const QStringList &warnings);

    QPushButton *printButton() const { return print_; }
    QPushButton *cancelButton() const { return cancel_; }

  signals:
    void confirmed();

  private:
    QPushButton *print_;
    QPushButton *cancel_;
};
