// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "shell/OverlayDialog.h"

class QPushButton;

// Asked before a label with unsaved changes is left: Save, Discard or
// Cancel. Save is offered only where saving is possible. Closing the dialog
// any other way (the barrier, Escape) is Cancel.
class UnsavedChangesDialog : public OverlayDialog {
    Q_OBJECT
  public:
    enum class Choice { Save, Discard, Cancel };

    UnsavedChangesDialog(QWidget *context, bool canSave);

    QPushButton *saveButton() const { return save_; } // nullptr without saving
    QPushButton *discardButton() const { return discard_; }
    QPushButton *cancelButton() const { return cancel_; }

  signals:
    // Once, when the dialog closes.
    void chosen(UnsavedChangesDialog::Choice choice);

  private:
    void choose(Choice choice);

    QPushButton *save_ = nullptr;
    QPushButton *discard_;
    QPushButton *cancel_;
    Choice choice_ = Choice::Cancel;
};
