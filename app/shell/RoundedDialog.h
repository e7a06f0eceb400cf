// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QDialog>

// A frameless dialog drawn as a white box with rounded corners and a thin
// border. The corners are cut with a window mask, so they stay clean also
// where the window system has no transparency.
class RoundedDialog : public QDialog {
    Q_OBJECT
  public:
    RoundedDialog(QWidget *parent, Qt::WindowFlags flags, int radius);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

  private:
    int radius_;
};
