// SPDX-License-Identifier: Apache-2.0
#include "documents/ImageViewScreen.h"

#include "documents/CropDialog.h"
#include "documents/DImageProvider.h"
#include "documents/DocumentErrorTexts.h"
#include "documents/ImagePaperSizeSection.h"
#include "documents/ImagePreviewArea.h"
#include "printer_bridge/PrinterSdkProvider.h"
#include "shell/AppStateRegistry.h"
#include "shell/DLoaders.h"
#include "shell/DTexts.h"
#include "shell/LanguageProvider.h"
#include "shell/NavigationStack.h"
#include "shell/ProgressDialog.h"
#include "shell/Providers.h"
#include "shell/Theme.h"
#include "shell/UserFileTexts.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kTopBarHeight = 50;
const QSize kProgressSize{400, 400};
} // namespace

ImageViewScreen::ImageViewScreen(const QString &path, QWidget *parent)
    : QWidget(parent), path_(path), provider_(AppStateRegistry::current().get<DImageProvider>()),
      title_(new QLabel(this)),
      settings_(new ImagePaperSizeSection(provider_, [this] { createBitmapImages(); })),
      preview_(new ImagePreviewArea), cropButton_(new QPushButton)
{
    setObjectName(QStringLiteral("imageViewScreen"));
    auto *back = new QToolButton(this);
    back->setObjectName(QStringLiteral("backButton"));
    back->setIcon(Theme::tintedIcon(QStringLiteral(":/assets/icons/material/arrow_back.svg"),
                                    Theme::fieldText));
    back->setIconSize({Theme::topBarIconSize, Theme::topBarIconSize});
    back->setAutoRaise(true);
    connect(back, &QToolButton::clicked, this, [this] {
        if (NavigationStack *stack = NavigationStack::of(this))
            stack->pop();
    });
    Theme::applyTextStyle(title_, Theme::TextStyle::LargeHeading, Theme::brand);
    auto *topBar = new QHBoxLayout;
    topBar->setContentsMargins(16, 0, 16, 0);
    topBar->addWidget(back);
    topBar->addSpacing(8);
    topBar->addWidget(title_);
    topBar->addStretch();
    auto *topBarWidget = new QWidget(this);
    topBarWidget->setFixedHeight(kTopBarHeight);
    topBarWidget->setLayout(topBar);

    cropButton_->setObjectName(QStringLiteral("cropButton"));
    cropButton_->setMinimumSize(220, 44);
    connect(cropButton_, &QPushButton::clicked, this, &ImageViewScreen::cropPdfPage);
    auto *previewColumn = new QVBoxLayout;
    previewColumn->setSpacing(20);
    previewColumn->addWidget(preview_);
    previewColumn->addWidget(cropButton_, 0, Qt::AlignHCenter);
    previewColumn->addStretch();

    auto *card = new QWidget;
    card->setObjectName(QStringLiteral("imageCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#imageCard { background: white; border: 1px solid %1; "
                                       "border-radius: 16px; }")
                            .arg(Theme::outlineBorder.name()));
    settings_->setMinimumWidth(340);
    auto *cardRow = new QHBoxLayout(card);
    cardRow->setContentsMargins(28, 28, 28, 28);
    cardRow->setSpacing(32);
    cardRow->addWidget(settings_, 1);
    cardRow->addLayout(previewColumn, 2);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(card);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(topBarWidget);
    auto *cardMargin = new QVBoxLayout;
    cardMargin->setContentsMargins(20, 8, 20, 20);
    cardMargin->addWidget(scroll);
    column->addLayout(cardMargin);

    connect(&provider_, &ObservableState::changed, this, &ImageViewScreen::refresh);
    connect(&provider_, &DImageProvider::printFailed, this, [this](const QString &error) {
        DLoaders::showErrorToast(this, DTexts().printFailed(), error);
    });
    connect(&Providers::languageProvider(), &ObservableState::changed, this,
            &ImageViewScreen::retranslate);
    retranslate();
    preview_->showLoading();
    // After the first frame: measure the picture, put the document set in force.
    QTimer::singleShot(0, this, [this] {
        provider_.loadImage(path_);
        AppStateRegistry::current().get<PrinterSdkProvider>().setDocumentPrint(true);
    });
}

void ImageViewScreen::refresh()
{
    if (provider_.isLoading()) {
        preview_->showLoading();
    } else if (const auto failure = provider_.loadFailure()) {
        preview_->showMessage(failure->file.ok() ? DTexts().imageCannotBeOpened()
                                                 : userFileErrorText(failure->file));
    } else {
        preview_->showImage(provider_.previewImage(), provider_.rotation());
    }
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
    provider_.imageForCropping()
        .then(this,
              [this](const QImage &image) {
                  auto *dialog = new CropDialog(image, this);
                  dialog->setAttribute(Qt::WA_DeleteOnClose);
                  connect(dialog, &QDialog::accepted, this, [this, dialog] {
                      provider_.saveCroppedImage(dialog->croppedImage())
                          .onFailed(this, [this](const std::exception &error) {
                              qWarning().noquote()
                                  << "Error saving the crop: " + QString::fromUtf8(error.what());
                              DLoaders::showErrorToast(this, DTexts().cropFailed());
                          });
                  });
                  dialog->open();
              })
        .onFailed(this, [](const std::exception &error) {
            qWarning().noquote() << "Error creating image for cropping: " +
                                        QString::fromUtf8(error.what());
        });
}

void ImageViewScreen::createBitmapImages()
{
    auto *progress = new ProgressDialog(this, kProgressSize, DTexts().printingPage());
    progress->setObjectName(QStringLiteral("printingDialog"));
    progress->setAttribute(Qt::WA_DeleteOnClose);
    progress->open();
    QPointer<ProgressDialog> dialog(progress);
    provider_.createBitmapImages()
        .then(this,
              [dialog] {
                  if (dialog)
                      dialog->close();
              })
        .onFailed(this, [this, dialog](const ImagePrintError &error) {
            if (dialog)
                dialog->close();
            qWarning().noquote() << "Error printing the image: " + QString::fromUtf8(error.what());
            DLoaders::showWarningToast(this, imagePrintErrorText(error));
        });
}
