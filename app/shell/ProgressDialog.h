// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "shell/RoundedDialog.h"

#include <QString>

class QMovie;
class QPushButton;

// A modal box with the animated loading picture, shown while a long job
// runs. A click outside and the Escape key do not close it: its owner opens
// it before the job and closes it (close()) when the job ends or fails.
//
//   auto *progress = new ProgressDialog(this, {400, 400}, DTexts().printingPage());
//   progress->setAttribute(Qt::WA_DeleteOnClose);
//   progress->open();
//   ... progress->close();
//
// With a button text, the button is shown under the caption and emits
// buttonClicked() (the dialog stays open; the owner decides).
class ProgressDialog : public RoundedDialog {
    Q_OBJECT
  public:
    ProgressDialog(QWidget *parent, QSize size, const QString &caption = QString(),
                   const QString &buttonText = QString());

    QString caption() const { return caption_; }
    QPushButton *button() const { return button_; }
    QMovie *movie() const { return movie_; }

  signals:
    void buttonClicked();

  protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

  private:
    QString caption_;
    QMovie *movie_;
    QPushButton *button_ = nullptr;
};
