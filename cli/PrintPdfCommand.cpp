// SPDX-License-Identifier: Apache-2.0
#include "CliError.h"
#include "Commands.h"
#include "PrintPdfOptions.h"
#include "PrinterAccess.h"
#include "PrinterSetup.h"
#include "documents/DImageProvider.h"
#include "documents/PdfPrintRenderer.h"
#include "documents/PdfProvider.h"
#include "printer_bridge/FutureWaiting.h"

#include <QEventLoop>
#include <QTextStream>

#include <iostream>

namespace {

// Prints a page range of a PDF by driving a PdfProvider as a user of the print screen would. The
// document is loaded, then turned, limited to the range and sized, and only then is the printer
// found and opened. Printing has two stages: a job that yields a PdfPrintOutcome, and the futures
// in that outcome, which are waited for one by one. Pages skipped as too large make the command
// fail after the others are reported.
constexpr std::chrono::minutes kPrintWait{5};

std::string text(const QString &value)
{
    return value.toStdString();
}

// Loading reports its end through the `changed` signal, which needs a running event loop. The loop
// starts only while rendering is still going on; if it had already ended, no further signal might
// come to quit the loop.
void waitUntilOpened(PdfProvider &provider)
{
    QEventLoop loop;
    QObject::connect(&provider, &ObservableState::changed, &loop, [&] {
        if (!provider.isRendering())
            loop.quit();
    });
    if (provider.isRendering())
        loop.exec();
}

// The page sizes asked for, by the rules of the PDF print screen: both sizes
// set every page of the range as given; one of them keeps each page's shape.
void applySizes(PdfProvider &provider, const PrintPdfOptions &options)
{
    const PrintImageOptions &print = options.print;
    // A quarter turn swaps the page's sides, so 90 and 270 have their own limits, while 0 and 180
    // share the plain ones.
    const bool quarter = options.rotation == 90 || options.rotation == 270;
    const int maxWidth = int(quarter ? PdfProvider::kMaxRotatedWidth : PdfProvider::kMaxWidth);
    const int maxHeight = int(quarter ? PdfProvider::kMaxRotatedHeight : PdfProvider::kMaxHeight);
    if (print.widthMm > maxWidth)
        throw CliError(CliError::Usage, "--width must be at most " + std::to_string(maxWidth) +
                                            " mm for a page turned by " +
                                            std::to_string(options.rotation));
    if (print.heightMm > maxHeight)
        throw CliError(CliError::Usage, "--height must be at most " + std::to_string(maxHeight) +
                                            " mm for a page turned by " +
                                            std::to_string(options.rotation));
    const QString width = QString::number(print.widthMm);
    const QString height = QString::number(print.heightMm);
    if (print.widthMm > 0 && print.heightMm > 0) {
        // The aspect ratio is released first, so that entering the height does not change the
        // width just entered. Page numbers count from 1 and the provider's indexes from 0: pages 3
        // to 5 are entered at 2, 3 and 4.
        provider.setAspectRatio(false);
        for (int page = options.firstPage; page <= options.lastPage; ++page) {
            provider.onUserInputWidthChanged(width, page - 1);
            provider.onUserInputHeightChanged(height, page - 1);
        }
    } else if (print.widthMm > 0) {
        // A single size is entered once, at the index of the first page in the range, and the
        // provider's aspect ratio setting is left as it is.
        provider.onUserInputWidthChanged(width, options.firstPage - 1);
    } else if (print.heightMm > 0) {
        provider.onUserInputHeightChanged(height, options.firstPage - 1);
    }
}

// A document the render helper gave up on is named as on opening it.
std::string whyNotPrinted(const QString &file, const PdfPrintError &error)
{
    // Rethrowing the stored cause is the way to test its type. A missing cause or one of another
    // type falls through to the general message below.
    try {
        if (error.cause())
            std::rethrow_exception(error.cause());
    } catch (const pdf_pages::DocumentRenderError &) {
        return text(file) + ": the PDF cannot be rendered";
    } catch (...) {
    }
    return "cannot print " + text(file) + ": " + error.what();
}

} // namespace

int printPdfCommand(const QStringList &arguments)
{
    const PrintPdfOptions options = PrintPdfOptions::parse(arguments);
    const PrintImageOptions &print = options.print;

    // The document is opened before the printer is looked for.
    PdfProvider provider;
    provider.loadPdf(print.file, PdfProvider::PagePictures::None);
    // The load failure and the page count are read only after this wait, when loading has ended.
    waitUntilOpened(provider);
    if (const auto &failure = provider.loadFailure())
        throw CliError(CliError::Failure, failure->what());
    // Checking the last page is enough, because parse ensures that the first is at least 1 and not
    // after it. In a 12-page document, 10-15 is refused.
    if (options.lastPage > provider.pageCount())
        throw CliError(CliError::Usage, "--pages must lie within 1-" +
                                            std::to_string(provider.pageCount()) + " for " +
                                            text(print.file));
    // The provider is turned step by step until it reports the wanted angle. The loop ends only
    // for angles that rotationFunction reaches, so parse and the provider must agree on them.
    while (provider.rotation() != options.rotation)
        provider.rotationFunction();
    provider.startPageField().setText(QString::number(options.firstPage));
    provider.endPageField().setText(QString::number(options.lastPage));
    applySizes(provider, options);

    const AttachedPrinter printer = findAttachedPrinter(print.model, print.refreshCatalogue);
    // A zero size means the page's default and has nothing to check. Given sizes must pass both
    // the limits in applySizes and those of the model.
    if (print.widthMm > 0)
        checkSize("--width", print.widthMm, printer.model.maxWidth, print.model);
    if (print.heightMm > 0)
        checkSize("--height", print.heightMm, printer.model.maxHight, print.model);
    // The settings go to the provider's own PrinterSdkProvider, not to a separate one as in
    // print-image.
    openPrinter(printer, print, provider.printerSdk());
    // The lambda holds its own copy of the model, so it does not depend on `printer`.
    provider.setSelectedModelSource([model = printer.model] { return model; });
    DImageProvider::setPrintDelay(std::chrono::milliseconds(0));

    // Declared outside the lambda because the report after the call needs it.
    PdfPrintOutcome outcome;
    printer_access::callLibrary([&] {
        QFuture<PdfPrintOutcome> job = provider.createBitmapImages();
        if (!waitUntilFinished(job, kPrintWait))
            throw CliError(CliError::Failure, "the print did not finish in time");
        try {
            outcome = job.result();
        } catch (const PdfPrintError &error) {
            throw CliError(CliError::Failure, whyNotPrinted(print.file, error));
        } catch (const std::exception &error) {
            throw CliError(CliError::Failure,
                           "cannot print " + text(print.file) + ": " + error.what());
        }
        // The limit applies to each future in turn, so the whole print may take longer than
        // kPrintWait.
        for (const QFuture<void> &page : outcome.printed)
            if (!waitUntilFinished(page, kPrintWait))
                throw CliError(CliError::Failure, "the print did not finish in time");
    });
    for (QFuture<void> &page : outcome.printed) {
        try {
            // Each future has finished by now; this call only brings out a stored exception, and
            // the first one found ends the command.
            page.waitForFinished();
        } catch (const std::exception &error) {
            throw CliError(CliError::Failure,
                           "cannot print " + text(print.file) + ": " + error.what());
        }
    }
    // Both ends count: pages 3-5 are 3 pages.
    const int pages = options.lastPage - options.firstPage + 1;
    QTextStream(stdout) << "Printed " << outcome.handedOver << " of " << pages
                        << (pages == 1 ? " page" : " pages") << " (" << options.firstPage << "-"
                        << options.lastPage << ") of " << print.file << ", " << print.copies
                        << (print.copies == 1 ? " copy" : " copies") << " each, on " << print.model
                        << " (device " << printer.position << ").\n";
    // Thrown after the report, so the user sees what was printed and the exit code still shows
    // that the range is incomplete.
    if (outcome.skippedTooLarge > 0)
        throw CliError(CliError::Failure,
                       std::to_string(outcome.skippedTooLarge) +
                           (outcome.skippedTooLarge == 1 ? " page is" : " pages are") +
                           " larger than the " + text(print.model) +
                           " allows and not printed; give --width or --height");
    return 0;
}
