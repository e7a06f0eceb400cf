// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "shell/OverlayDialog.h"

#include <QImage>
#include <QString>

class QLineEdit;
class QPushButton;

// The save dialog of the label screen: a name box and two buttons. For a
// label opened from a template (source "Local") the left button is Update
// (overwrite that template), otherwise Cancel; the right one, Save Local,
// saves a new template under the name in the box, which opens showing the
// name last typed (selected, so typing replaces it); Enter is Save Local.
// The outcome shows as a toast and the template list is refreshed.
class SaveInputDialog : public OverlayDialog {
    Q_OBJECT
  public:
    SaveInputDialog(QWidget *screen, const QImage &picture, int widthMm, int heightMm,
                    int templateId, const QString &templateSource);

    QLineEdit *nameBox() const { return name_; }
    QPushButton *leftButton() const { return left_; }
    QPushButton *saveLocalButton() const { return saveLocal_; }

    void update();
    void saveLocal();

  private:
    QImage picture_;
    int widthMm_;
    int heightMm_;
    int templateId_;
    QLineEdit *name_;
    QPushButton *left_;
    QPushButton *saveLocal_;
};

// Opens the save dialog (SaveFunctionProvider's saveInputDialog).
void saveInputDialog(QWidget *screen, const QImage &picture, int widthMm, int heightMm,
                     int templateId, const QString &templateSource);
