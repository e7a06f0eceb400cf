// SPDX-License-Identifier: Apache-2.0
#include "documents/PdfViewScreen.h"

#include "documents/CropDialog.h"
#include "documents/DocumentErrorTexts.h"
#include "documents/DocumentLog.h"
#include "documents/DocumentScreenLayout.h"
#include "documents/PdfImageViewSection.h"
#include "documents/PdfPaperSizeSection.h"
#include "documents/PdfProvider.h"
#include "printer_bridge/PrinterSdkProvider.h"
#include "shell/AppStateRegistry.h"
#include "shell/DLoaders.h"
#include "shell/DTexts.h"
#include "shell/LanguageProvider.h"
#include "shell/ProgressDialog.h"
#include "shell/Providers.h"

#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Connects a shared PdfProvider to the screen that shows its document, and turns what the provider
// reports into toasts. Loading is put off to the event loop, and its failure comes back through
// the changed signal to refresh(). Printing starts from the settings section's callback and comes
// back through a future, whose handlers close the progress dialog and report a failed job.
const QSize kProgressSize{400, 400};
} // namespace

// The provider belongs to the registry and is only referenced here. Connections name this screen
// as their context, so they end with it.
PdfViewScreen::PdfViewScreen(const QString &path, QWidget *parent)
    : QWidget(parent), path_(path), provider_(AppStateRegistry::current().get<PdfProvider>()),
      title_(new QLabel(this)),
      settings_(new PdfPaperSizeSection(provider_, [this] { createBitmapImages(); })),
      pages_(new PdfImageViewSection(provider_))
{
    setObjectName(QStringLiteral("pdfViewScreen"));
    auto *pageColumn = new QVBoxLayout;
    pageColumn->addWidget(pages_);
    layOutDocumentScreen(this, title_, settings_, pageColumn);
    connect(pages_, &PdfImageViewSection::cropRequested, this, &PdfViewScreen::cropPdfPage);

    connect(&provider_, &ObservableState::changed, this, &PdfViewScreen::refresh);
    connect(&provider_, &PdfProvider::tooManyPages, this,
            [this] { DLoaders::showWarningToast(this, DTexts().pdfWaringToast()); });
    connect(&provider_, &PdfProvider::modelSizeExceeded, this,
            [this] { DLoaders::showWarningToast(this, DTexts().modelSizeExceeded()); });
    connect(&Providers::languageProvider(), &ObservableState::changed, this,
            &PdfViewScreen::retranslate);
    retranslate();
    // After the first frame: open the document, put the document set in force.
    QTimer::singleShot(0, this, [this] {
        // Cleared before loading, so that a failure of this load gets its own toast.
        failureShown_ = false;
        provider_.loadPdf(path_);
        AppStateRegistry::current().get<PrinterSdkProvider>().setDocumentPrint(true);
    });
}

void PdfViewScreen::refresh()
{
    const auto &failure = provider_.loadFailure();
    // The changed signal can come many times while the same failure stands; the flag keeps it to
    // one toast per load.
    if (failure && !failureShown_) {
        failureShown_ = true;
        DLoaders::showErrorToast(this, DTexts().pdfCannotBeOpened(), pdfLoadErrorText(*failure));
    }
}

void PdfViewScreen::retranslate()
{
    title_->setText(DTexts().documentPrint());
}

void PdfViewScreen::cropPdfPage()
{
    // The result of saving goes back to the dialog through the callback's return value.
    openCropDialog(this, provider_.imageForCropping(),
                   [this](const QImage &cropped) { return provider_.saveCroppedImage(cropped); });
}

ProgressDialog *PdfViewScreen::printingDialog() const
{
    // Finds the dialog by the object name that createBitmapImages() gives it, so the two strings
    // must stay the same; null when there is none.
    return findChild<ProgressDialog *>(QStringLiteral("printingDialog"));
}

void PdfViewScreen::createBitmapImages()
{
    const DTexts texts;
    auto *progress =
        new ProgressDialog(this, kProgressSize, texts.printingPage(), texts.cancelPrinting());
    progress->setObjectName(QStringLiteral("printingDialog"));
    progress->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog deletes itself on closing, which may happen before the print ends. The guarded
    // pointer then turns null, and the handlers skip their close().
    QPointer<ProgressDialog> dialog(progress);
    connect(progress, &ProgressDialog::buttonClicked, this, [this, dialog] {
        provider_.cancelPrinting();
        if (dialog)
            dialog->close();
    });
    // open() returns at once, unlike exec(), so the print below starts while the dialog is
    // showing.
    progress->open();
    // With this screen as context, the handlers run on its thread and are dropped if it is
    // destroyed first.
    provider_.createBitmapImages()
        .then(this,
              [dialog](const PdfPrintOutcome &) {
                  if (dialog)
                      dialog->close();
              })
        .onFailed(this, [this, dialog](const PdfPrintError &error) {
            if (dialog)
                dialog->close();
            // The log gets the exception's own text, while the toast gets a message made for the
            // user from the error and the page count.
            qCWarning(lcDocuments).noquote()
                << "Error printing the PDF: " + QString::fromUtf8(error.what());
            const QString text = pdfPrintErrorText(error, provider_.pageCount());
            // A page that did not print is an error; a job refused before
            // printing a warning.
            if (error.kind() == PdfPrintError::Kind::PageFailed)
                DLoaders::showErrorToast(this, text);
            else
                DLoaders::showWarningToast(this, text);
        });
}
