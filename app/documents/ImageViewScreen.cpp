// SPDX-License-Identifier: Apache-2.0
#include "documents/ImageViewScreen.h"

#include "documents/CropDialog.h"
#include "documents/DImageProvider.h"
#include "documents/DocumentErrorTexts.h"
#include "documents/DocumentLog.h"
#include "documents/DocumentScreenLayout.h"
#include "documents/ImagePaperSizeSection.h"
#include "documents/ImagePreviewArea.h"
#include "printer_bridge/PrintFailureToast.h"
#include "printer_bridge/PrinterSdkProvider.h"
#include "shell/AppStateRegistry.h"
#include "shell/DLoaders.h"
#include "shell/DTexts.h"
#include "shell/LanguageProvider.h"
#include "shell/ProgressDialog.h"
#include "shell/Providers.h"
#include "shell/UserFileTexts.h"

#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Runs the printing of one picture: it loads the file into the shared provider, mirrors the
// provider's state in the preview and crop button, and starts crops and prints. State flows one
// way, from the provider's changed signal into refresh(), while user actions go to the provider.
// The constructor queues the load for the event loop, so the loading state is shown first.
const QSize kProgressSize{400, 400};
} // namespace

ImageViewScreen::ImageViewScreen(const QString &path, QWidget *parent)
    : QWidget(parent), path_(path), provider_(AppStateRegistry::current().get<DImageProvider>()),
      title_(new QLabel(this)),
      settings_(new ImagePaperSizeSection(provider_, [this] { createBitmapImages(); })),
      preview_(new ImagePreviewArea), cropButton_(new QPushButton)
{
    setObjectName(QStringLiteral("imageViewScreen"));
    cropButton_->setObjectName(QStringLiteral("cropButton"));
    cropButton_->setMinimumSize(220, 44);
    connect(cropButton_, &QPushButton::clicked, this, &ImageViewScreen::cropPdfPage);
    auto *previewColumn = new QVBoxLayout;
    previewColumn->setSpacing(20);
    previewColumn->addWidget(preview_);
    previewColumn->addWidget(cropButton_, 0, Qt::AlignHCenter);
    previewColumn->addStretch();
    layOutDocumentScreen(this, title_, settings_, previewColumn);

    connect(&provider_, &ObservableState::changed, this, &ImageViewScreen::refresh);
    connect(&provider_, &DImageProvider::printFailed, this,
            [this](std::exception_ptr error) { showPrintFailureToast(this, error); });
    connect(&Providers::languageProvider(), &ObservableState::changed, this,
            &ImageViewScreen::retranslate);
    retranslate();
    // This must follow retranslate(), whose refresh() shows whatever the shared provider holds at
    // that moment, before this screen's own path has been loaded.
    preview_->showLoading();
    // After the first frame: measure the picture, put the document set in force.
    QTimer::singleShot(0, this, [this] {
        // The timer has the screen as its context, so nothing is loaded if the screen is destroyed
        // before the event loop gets here.
        provider_.loadImage(path_);
        AppStateRegistry::current().get<PrinterSdkProvider>().setDocumentPrint(true);
    });
}

void ImageViewScreen::refresh()
{
    if (provider_.isLoading()) {
        preview_->showLoading();
    } else if (const auto failure = provider_.loadFailure()) {
        // A load can fail although the file status is ok; the general picture text is used then,
        // and otherwise the text describes the file error.
        preview_->showMessage(failure->file.ok() ? DTexts().imageCannotBeOpened()
                                                 : userFileErrorText(failure->file));
    } else {
        preview_->showImage(provider_.previewImage(), provider_.rotation());
    }
    // Cropping needs a loaded picture, so the button is off both during loading and after a
    // failure.
    cropButton_->setEnabled(!provider_.isLoading() && !provider_.loadFailure());
}

void ImageViewScreen::retranslate()
{
    const DTexts texts;
    title_->setText(texts.documentPrint());
    cropButton_->setText(texts.cropPdf());
    refresh();
}

void ImageViewScreen::cropPdfPage()
{
    // The result of saving goes back to the dialog, which receives it as the return value of this
    // callback.
    openCropDialog(this, provider_.imageForCropping(),
                   [this](const QImage &cropped) { return provider_.saveCroppedImage(cropped); });
}

void ImageViewScreen::createBitmapImages()
{
    auto *progress = new ProgressDialog(this, kProgressSize, DTexts().printingPage());
    progress->setObjectName(QStringLiteral("printingDialog"));
    progress->setAttribute(Qt::WA_DeleteOnClose);
    progress->open();
    // The dialog deletes itself on close, which can happen before the print ends; the guarded
    // pointer is then null and the handlers skip it.
    QPointer<ProgressDialog> dialog(progress);
    // With the screen as context, both handlers run in its thread and are dropped if it is
    // destroyed first. The dialog is closed on success and before the warning on failure.
    provider_.createBitmapImages()
        .then(this,
              [dialog] {
                  if (dialog)
                      dialog->close();
              })
        .onFailed(this, [this, dialog](const ImagePrintError &error) {
            if (dialog)
                dialog->close();
            qCWarning(lcDocuments).noquote()
                << "Error printing the image: " + QString::fromUtf8(error.what());
            DLoaders::showWarningToast(this, imagePrintErrorText(error));
        });
}
