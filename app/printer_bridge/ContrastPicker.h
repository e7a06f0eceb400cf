// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "shell/RoundedDialog.h"

class ContrastWheel;
class PrinterSdkProvider;

// The contrast picker: a modal 400 × 300 pop-up with a wheel of 1 to 250.
// Turning the wheel sets the contrast of the settings in force at once;
// Save only closes the picker.
class ContrastPicker : public RoundedDialog {
    Q_OBJECT
  public:
    static constexpr int kContrastCount = 250;

    ContrastPicker(PrinterSdkProvider &printerSdk, QWidget *parent);

    ContrastWheel *wheel() const { return wheel_; }

  private:
    ContrastWheel *wheel_;
};

// Opens the contrast picker over context's window, centred, and returns it;
// it deletes itself when closed.
ContrastPicker *showContrastPicker(QWidget *context, PrinterSdkProvider &printerSdk);
