// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "printer_bridge/PrinterSdkProvider.h"
#include "printer_bridge/TextFieldController.h"
#include "printer_bridge/sdk_variable.h"

// The print settings are process-wide; each test starts from the values a
// fresh start has.
inline void resetPrintSettings()
{
    isDocumentPrint = false;
    lPrinterSpeed = dPrinterSpeed = 1;
    lPrinterDensity = dPrinterDensity = 2;
    lPrinterContrast = dPrinterContrast = 128;
    lPrinterCopyCount = 1;
    dPrinterCopyCount = 2;
    sdk_variable::lPrinterCopy().setText(QStringLiteral("1"));
    sdk_variable::dPrinterCopy().setText(QStringLiteral("1"));
}
