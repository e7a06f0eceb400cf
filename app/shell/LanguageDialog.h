// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "shell/RoundedDialog.h"

class QPushButton;

// The small language chooser: "English" and "中文 (Chinese)". Choosing a row
// changes the language and closes the dialog; a click outside or Escape
// closes it without a change.
class LanguageDialog : public RoundedDialog {
    Q_OBJECT
  public:
    explicit LanguageDialog(QWidget *parent = nullptr);

    QPushButton *englishRow() const { return english_; }
    QPushButton *chineseRow() const { return chinese_; }

  private:
    QPushButton *addRow(const QString &caption, const QString &code);

    QPushButton *english_;
    QPushButton *chinese_;
};

// Opens the dialog centred over the window that holds context and returns
// at once; the dialog deletes itself when it closes.
LanguageDialog *showLanguageDialog(QWidget *context);
