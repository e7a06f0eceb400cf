// SPDX-License-Identifier: Apache-2.0
#include "CliError.h"
#include "Commands.h"
#include "PrintImageOptions.h"
#include "PrinterAccess.h"
#include "PrinterSetup.h"
#include "TerminalText.h"
#include "printer_bridge/DitheredPrint.h"
#include "printer_bridge/FutureWaiting.h"
#include "printer_bridge/PictureFile.h"
#include "printer_bridge/PrinterSdkProvider.h"

#include <QTextStream>

namespace {

// Prints one picture file on an attached printer and reports the result. The two-argument overload
// does the work: it parses the options, reads the file, finds the printer, checks the sizes
// against its model, opens it and waits for the print. A bad option or file therefore ends the
// command before the printer library is called.
constexpr std::chrono::minutes kPrintWait{5};

std::string text(const QString &value)
{
    return value.toStdString();
}

// A FIFO or a device is refused at once, a picture that cannot print before
// the printer is looked for.
QByteArray readPicture(const QString &path)
{
    const PictureFile picture = readPictureFile(path);
    if (!picture.ok())
        throw CliError(CliError::Failure, text(pictureFileErrorMessage(path, picture)));
    return picture.content.bytes;
}

} // namespace

int printImageCommand(const QStringList &arguments)
{
    return printImageCommand(arguments, QString());
}

int printImageCommand(const QStringList &arguments, const QString &shownAs)
{
    const PrintImageOptions options = PrintImageOptions::parse(arguments);
    // An empty `shownAs`, as the one-argument overload passes, means the file name is shown. The
    // file itself is still opened by the path as given.
    const QString shown = terminalSafe(shownAs.isEmpty() ? options.file : shownAs);
    const QByteArray picture = readPicture(options.file);
    const AttachedPrinter printer = findAttachedPrinter(options.model, options.refreshCatalogue);
    // The maxima come from the model just found, so parse could apply only a loose limit of its
    // own.
    checkSize("--width", options.widthMm, printer.model.maxWidth, options.model);
    checkSize("--height", options.heightMm, printer.model.maxHight, options.model);
    PrinterSdkProvider printerSdk;
    openPrinter(printer, options, printerSdk);

    QFuture<void> printed;
    printer_access::callLibrary([&] {
        printed = options.dither
                      ? printDitheredToSdk(picture, options.widthMm, options.heightMm)
                      : printerSdk.printToSdk(picture, options.widthMm, options.heightMm);
        if (!waitUntilFinished(printed, kPrintWait))
            throw CliError(CliError::Failure, "the print did not finish in time");
    });
    try {
        // The future has already finished, so this returns at once; it is called because it
        // rethrows an exception stored by the print, which then becomes a CliError naming the
        // picture.
        printed.waitForFinished();
    } catch (const std::exception &error) {
        throw CliError(CliError::Failure, "cannot print " + text(shown) + ": " + error.what());
    }
    QTextStream(stdout) << "Printed " << options.copies
                        << (options.copies == 1 ? " copy of " : " copies of ") << shown << " at "
                        << options.widthMm << " x " << options.heightMm << " mm on "
                        << options.model << " (device " << printer.position << ").\n";
    return 0;
}
