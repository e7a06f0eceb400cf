// SPDX-License-Identifier: Apache-2.0
#include "shell/LanguageDialog.h"

#include "shell/LanguageProvider.h"
#include "shell/Providers.h"
#include "shell/Theme.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Builds a popup with one button per language and shows it over a window. A click on a row passes
// its code to the shared language provider and then accepts the dialog, which closes it.
constexpr int dialogWidth = 100;
}

LanguageDialog::LanguageDialog(QWidget *parent) : RoundedDialog(parent, Qt::Popup, 8)
{
    setObjectName(QStringLiteral("languageDialog"));
    setStyleSheet(QStringLiteral(
        "QPushButton { background: transparent; color: #272727; border: none; border-radius: 5px;"
        " padding: 8px 10px; text-align: left; }"
        "QPushButton:hover { background: #E1EAF0; }"));
    // Passing the dialog makes this its layout, which addRow() reaches through layout(); it has to
    // exist before the first row is added.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(2);
    english_ = addRow(QStringLiteral("English"), LanguageProvider::english);
    chinese_ = addRow(QStringLiteral("中文 (Chinese)"), LanguageProvider::chinese);
    // At least the dialog's width, and never narrower than its captions.
    setFixedWidth(qMax(dialogWidth, sizeHint().width()));
}

QPushButton *LanguageDialog::addRow(const QString &caption, const QString &code)
{
    auto *row = new QPushButton(caption, this);
    row->setFont(Theme::font(14));
    row->setCursor(Qt::PointingHandCursor);
    layout()->addWidget(row);
    connect(row, &QPushButton::clicked, this, [this, code] {
        Providers::languageProvider().changeLocale(code);
        accept();
    });
    return row;
}

LanguageDialog *showLanguageDialog(QWidget *context)
{
    QWidget *window = context ? context->window() : nullptr;
    auto *dialog = new LanguageDialog(window);
    // The returned pointer is valid only until the dialog closes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The size has to be settled before the move, which centres by it: a dialog of 100 by 80 has
    // its centre at (49, 39), so a window centre of (500, 400) puts its corner at (451, 361).
    dialog->adjustSize();
    if (window) {
        const QPoint centre = window->mapToGlobal(window->rect().center());
        dialog->move(centre - dialog->rect().center());
    }
    dialog->show();
    return dialog;
}
