// SPDX-License-Identifier: Apache-2.0
#include "label/dialogs/UnsavedChangesDialog.h"

#include "shell/DTexts.h"
#include "shell/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the question and reports a single answer through chosen(). A button stores its choice and
// closes the dialog, and the closed signal then sends out what is stored. Closing without a button
// therefore reports the initial value, Cancel.
UnsavedChangesDialog::UnsavedChangesDialog(QWidget *context, bool canSave)
    : OverlayDialog(context), discard_(new QPushButton(card())), cancel_(new QPushButton(card()))
{
    const DTexts texts;
    auto *title = new QLabel(texts.unsavedChanges());
    Theme::applyTextStyle(title, Theme::TextStyle::SmallHeading);
    auto *question = new QLabel(canSave ? texts.leaveUnsaved() : texts.leaveWithoutSaving());
    question->setWordWrap(true);
    question->setMinimumWidth(360);

    discard_->setText(texts.discard());
    cancel_->setText(texts.cancel());
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(discard_);
    row->addStretch(1);
    row->addWidget(cancel_);
    connect(discard_, &QPushButton::clicked, this, [this] { choose(Choice::Discard); });
    connect(cancel_, &QPushButton::clicked, this, [this] { choose(Choice::Cancel); });
    // Without saving, save_ stays null and the row holds only Discard and Cancel.
    if (canSave) {
        save_ = new QPushButton(texts.save(), card());
        row->addWidget(save_);
        connect(save_, &QPushButton::clicked, this, [this] { choose(Choice::Save); });
    }
    content()->addWidget(title);
    content()->addWidget(question);
    content()->addLayout(row);
    // Cancel stands in where there is no Save, so Discard is the default in neither case.
    setDefaultButton(save_ ? save_ : cancel_);
    setFocusProxy(save_ ? save_ : cancel_);
    connect(this, &OverlayDialog::closed, this, [this] { emit chosen(choice_); });
}

void UnsavedChangesDialog::choose(Choice choice)
{
    // Stored before close(), because closing emits chosen() with this value.
    choice_ = choice;
    close();
}
