// SPDX-License-Identifier: Apache-2.0
#include "printer_bridge/PrintFailureToast.h"

#include "printer_bridge/NativeLibrary.h"
#include "printer_bridge/PictureProblemTexts.h"
#include "printer_bridge/PrintRaster.h"
#include "shell/DLoaders.h"
#include "shell/DTexts.h"

// Turns a failed print into a translated text and shows it as a toast. The type of the exception
// chooses the text, and a printer status is then mapped by its PrintFailure value. The
// exception_ptr overloads rethrow to recover the type and pass a std::exception on to the
// reference overloads; anything else gets the general text.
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

QString printErrorText(const std::exception &error, const DTexts &texts)
{
    if (const auto *status = dynamic_cast<const PrintStatusError *>(&error))
        return printFailureText(status->failure(), texts);
    if (const auto *picture = dynamic_cast<const ImageDecodeError *>(&error))
        return pictureProblemText(picture->problem(), texts);
    if (dynamic_cast<const PrinterLibraryError *>(&error))
        return texts.printerLibraryMissing();
    return texts.printFailed();
}

QString printErrorText(const std::exception_ptr &error, const DTexts &texts)
{
    try {
        // `error` must hold an exception, as rethrowing a null pointer is undefined.
        std::rethrow_exception(error);
    } catch (const std::exception &thrown) {
        return printErrorText(thrown, texts);
    } catch (...) {
        return texts.printFailed();
    }
}

// Tests the same three types as printErrorText(); a type given its own text there must be added
// here too, or the toast also shows its raw words.
bool isUnmappedPrintError(const std::exception &error)
{
    return !dynamic_cast<const PrintStatusError *>(&error) &&
           !dynamic_cast<const ImageDecodeError *>(&error) &&
           !dynamic_cast<const PrinterLibraryError *>(&error);
}

void showPrintFailureToast(QWidget *context, const std::exception &error)
{
    const DTexts texts;
    DLoaders::showErrorToast(context, printErrorText(error, texts),
                             isUnmappedPrintError(error) ? QString::fromUtf8(error.what())
                                                         : QString());
}

void showPrintFailureToast(QWidget *context, const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &thrown) {
        // `thrown` selects the reference overload, so this does not call itself.
        showPrintFailureToast(context, thrown);
    } catch (...) {
        DLoaders::showErrorToast(context, DTexts().printFailed());
    }
}
