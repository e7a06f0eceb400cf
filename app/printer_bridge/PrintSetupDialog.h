// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "printer_bridge/PrinterSdkProvider.h"

#include "shell/RoundedDialog.h"

#include <QByteArray>

#include <chrono>

class PrinterSettings;

// The print dialog of label printing: the settings panel beside a preview of
// the captured label. Print waits behind a progress dialog, then hands the
// label to its own PrinterSdkProvider without waiting for the print and
// closes; a failed print ends in one error toast over the window below.
class PrintSetupDialog : public RoundedDialog {
    Q_OBJECT
  public:
    PrintSetupDialog(QByteArray imageBytes, int widthMm, int heightMm, QWidget *parent = nullptr);

    PrinterSettings *settings() const { return settings_; }

    // How long Print waits before printing: three seconds; tests shorten it.
    static std::chrono::milliseconds printDelay();
    static void setPrintDelay(std::chrono::milliseconds delay);

  private:
    void print();

    QByteArray imageBytes_;
    int widthMm_;
    int heightMm_;
    PrinterSdkProvider printerSdk_;
    PrinterSettings *settings_;
};
