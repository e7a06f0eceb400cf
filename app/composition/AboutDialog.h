// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QDialog>

class QTabWidget;

// "About Ovrinta": the logo, the version, and the licences of the program,
// its fonts and its icons, each licence's full text on a tab of its own
// (read from the assets, where each licence lies beside what it covers).
class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    explicit AboutDialog(QWidget *parent = nullptr);

    QTabWidget *licenceTabs() const { return tabs_; }

    // The licence texts shown, in tab order: resource path and tab caption.
    struct Licence {
        const char *resource;
        const char *caption;
    };
    static const Licence licences[3];

  private:
    QTabWidget *tabs_;
};

// Opens the dialog over the window that holds context and returns at once;
// the dialog deletes itself when it closes.
AboutDialog *showAboutDialog(QWidget *context);
