// SPDX-License-Identifier: Apache-2.0
#include "documents/PdfSelectFromFile.h"

#include "documents/DocumentErrorTexts.h"
#include "documents/FilePickerProvider.h"
#include "documents/FileSelectionCard.h"
#include "shell/DAnimationLoaderWidget.h"
#include "shell/DLoaders.h"
#include "shell/DTexts.h"
#include "shell/LanguageProvider.h"
#include "shell/Providers.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

// Shows one of two stacked pages, a centred card or an animation, following the state of a
// FilePickerProvider that it creates and owns. A click on the card's button hands over to the
// provider; its changed signal leads back to refresh(), which picks the page, and its
// conversionFailed signal ends in an error toast. Texts are set in retranslate(), once at
// construction and again whenever the language provider changes.
PdfSelectFromFile::PdfSelectFromFile(QWidget *parent)
    : QWidget(parent), provider_(new FilePickerProvider(this)), stack_(new QStackedWidget(this)),
      card_(new FileSelectionCard), converting_(new DAnimationLoaderWidget(
                                        DTexts().convertingDocumentFile(),
                                        QStringLiteral(":/assets/animations/converting_json.json")))
{
    setObjectName(QStringLiteral("documentPrintPage"));
    converting_->setObjectName(QStringLiteral("convertingAnimation"));
    auto *cardPage = new QWidget;
    auto *cardColumn = new QVBoxLayout(cardPage);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    // The stretches of 1 and 2 share the spare height, so with 300 pixels left over the card has
    // 100 above it and 200 below.
    cardColumn->addStretch();
    cardColumn->addWidget(card_, 0, Qt::AlignCenter);
    cardColumn->addStretch(2);
    // The card's page must be added first, because refresh() fetches it as widget 0.
    stack_->addWidget(cardPage);
    stack_->addWidget(converting_);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(40, 40, 40, 40);
    column->addWidget(stack_);

    connect(card_->button(), &QPushButton::clicked, this, [this] { provider_->pdfPickFile(this); });
    connect(provider_, &ObservableState::changed, this, &PdfSelectFromFile::refresh);
    connect(provider_, &FilePickerProvider::conversionFailed, this,
            [this](const ConversionError &error) {
                DLoaders::showErrorToast(this,
                                         DTexts().conversionFailed() + conversionErrorText(error));
            });
    connect(&Providers::languageProvider(), &ObservableState::changed, this,
            &PdfSelectFromFile::retranslate);
    // Both run once by hand, since the signals connected above report only later changes; the card
    // has no title or button text until then.
    retranslate();
    refresh();
}

bool PdfSelectFromFile::isShowingAnimation() const
{
    return stack_->currentWidget() == converting_;
}

void PdfSelectFromFile::refresh()
{
    // The state is read afresh each time, so repeated or unrelated change signals do no harm.
    stack_->setCurrentWidget(provider_->isConverting() ? static_cast<QWidget *>(converting_)
                                                       : stack_->widget(0));
}

void PdfSelectFromFile::retranslate()
{
    const DTexts texts;
    card_->setTitle(texts.selectDocument());
    card_->setButtonText(texts.selectFromFile());
    converting_->setText(texts.convertingDocumentFile());
}
