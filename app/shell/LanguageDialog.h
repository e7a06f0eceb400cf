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

    QPushButton *englishRow() const { return m_english; }
    QPushButton *chineseRow() const { return m_chinese; }

private:
    QPushButton *addRow(const QString &caption, const QString &code);

    QPushButton *m_english;
    QPushButton *m_chinese;
};

// Opens the dialog centred over the window that holds context and returns
// at once; the dialog deletes itself when it closes.
LanguageDialog *showLanguageDialog(QWidget *context);
