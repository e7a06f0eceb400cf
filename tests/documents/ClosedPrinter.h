// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "printer_bridge/NativeLibrary.h"
#include "printer_bridge/sdk_variable.h"
#include "zarvo_mac.h"

// No printer is open while it lives; afterwards the virtual printer is
// chosen again with the given head width.
class ClosedPrinter {
  public:
    explicit ClosedPrinter(int headWidthDots) : headWidthDots_(headWidthDots)
    {
        sdk_variable::myLibrary().function<decltype(&::clearData)>("clearData")();
    }
    ~ClosedPrinter()
    {
        sdk_variable::printerListText();
        sdk_variable::setPrinter(0, headWidthDots_);
    }
    ClosedPrinter(const ClosedPrinter &) = delete;
    ClosedPrinter &operator=(const ClosedPrinter &) = delete;

  private:
    int headWidthDots_;
};
