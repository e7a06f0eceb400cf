// SPDX-License-Identifier: Apache-2.0
#include "documents/ImageSelectFromFile.h"

#include "documents/FilePickerProvider.h"
#include "documents/FileSelectionCard.h"
#include "shell/DTexts.h"
#include "shell/LanguageProvider.h"
#include "shell/Providers.h"

#include <QPushButton>
#include <QVBoxLayout>

// Shows a centred card whose button starts the image picker, with this page passed along to the
// provider. The page keeps no result of the pick itself; it only wires the button and follows the
// language.
ImageSelectFromFile::ImageSelectFromFile(QWidget *parent)
    : QWidget(parent), provider_(new FilePickerProvider(this)), card_(new FileSelectionCard(this))
{
    setObjectName(QStringLiteral("imagePrintPage"));
    connect(card_->button(), &QPushButton::clicked, this,
            [this] { provider_->imagePickFile(this); });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(40, 40, 40, 40);
    column->addStretch();
    column->addWidget(card_, 0, Qt::AlignCenter);
    column->addStretch(2);
    connect(&Providers::languageProvider(), &ObservableState::changed, this,
            &ImageSelectFromFile::retranslate);
    retranslate();
}

// Called once by the constructor, which sets no texts itself, and again whenever the language
// provider reports a change.
void ImageSelectFromFile::retranslate()
{
    const DTexts texts;
    card_->setTitle(texts.selectImageFile());
    card_->setButtonText(texts.selectFromFile());
}
