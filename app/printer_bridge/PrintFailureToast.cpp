// SPDX-License-Identifier: Apache-2.0
#include "printer_bridge/PrintFailureToast.h"

#include "shell/DLoaders.h"
#include "shell/DTexts.h"

QString printFailureText(PrintFailure failure, const DTexts &texts)
{
    switch (failure) {
    case PrintFailure::NoPrinterOpen:
        return texts.noPrinterOpen();
    case PrintFailure::PrinterGone:
        return texts.printerDisconnected();
    case PrintFailure::WriteIncomplete:
        return texts.printIncomplete();
    case PrintFailure::Other:
        break;
    }
    return texts.printFailed();
}

void showPrintFailureToast(QWidget *context, const std::exception &error)
{
    const DTexts texts;
    if (const auto *status = dynamic_cast<const PrintStatusError *>(&error))
        DLoaders::showErrorToast(context, printFailureText(status->failure(), texts));
    else
        DLoaders::showErrorToast(context, texts.printFailed(), QString::fromUtf8(error.what()));
}
