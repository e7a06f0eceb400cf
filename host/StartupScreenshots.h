// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QWidget;

// For --screenshots: saves a picture of the window when the splash screen,
// and then the dashboard, is first drawn, and then closes the window and
// ends the program. The exit status is 1 when a picture cannot be saved or the
// dashboard does not come within a minute; the reason goes to standard error.
class StartupScreenshots : public QObject {
    Q_OBJECT
  public:
    StartupScreenshots(QWidget &window, const QString &folder);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    bool save(const QString &fileName);
    void fail(const QString &reason);

    QWidget &window_;
    QString folder_;
    bool splashSaved_ = false;
    bool dashboardSaved_ = false;
    QTimer deadline_;
};
