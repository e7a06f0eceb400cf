// SPDX-License-Identifier: Apache-2.0
#include "documents/ImagePaperSizeSection.h"

#include "documents/CustomHeaderField.h"
#include "documents/CustomInputField.h"
#include "documents/DImageProvider.h"
#include "printer_bridge/PrinterSettings.h"
#include "shell/DTexts.h"
#include "shell/LanguageProvider.h"
#include "shell/Providers.h"
#include "shell/Theme.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QWidget *column(QWidget *parent, QVBoxLayout **layout)
{
    auto *widget = new QWidget(parent);
    *layout = new QVBoxLayout(widget);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setSpacing(14);
    return widget;
}

} // namespace

ImagePaperSizeSection::ImagePaperSizeSection(DImageProvider &provider,
                                             std::function<void()> onPrint, QWidget *parent)
    : QWidget(parent), provider_(provider)
{
    const DTexts texts;
    // Paper size: the aspect lock, then the two size rows.
    QVBoxLayout *sizeColumn = nullptr;
    QWidget *sizeBody = column(this, &sizeColumn);
    aspectLabel_ = new QLabel(sizeBody);
    Theme::applyTextStyle(aspectLabel_, Theme::TextStyle::MediumBody);
    aspectBox_ = new QCheckBox(sizeBody);
    aspectBox_->setObjectName(QStringLiteral("aspectRatioBox"));
    connect(aspectBox_, &QCheckBox::toggled, this,
            [this](bool keep) { provider_.setAspectRatio(keep); });
    auto *aspectRow = new QHBoxLayout;
    aspectRow->addWidget(aspectLabel_);
    aspectRow->addWidget(aspectBox_);
    aspectRow->addStretch();
    sizeColumn->addLayout(aspectRow);
    widthRow_ = new CustomInputField(texts.width(), provider_.widthField(), [this](qint64 value) {
        provider_.onUserInputWidthChanged(QString::number(value));
    });
    widthRow_->field()->setObjectName(QStringLiteral("widthField"));
    heightRow_ =
        new CustomInputField(texts.height(), provider_.heightField(), [this](qint64 value) {
            provider_.onUserInputHeightChanged(QString::number(value));
        });
    heightRow_->field()->setObjectName(QStringLiteral("heightField"));
    sizeRows_ = new QVBoxLayout;
    sizeRows_->setSpacing(14);
    sizeColumn->addLayout(sizeRows_);
    paperSize_ = new CustomHeaderField(texts.paperSize(), sizeBody, this);

    // Paper pages: shown for the twin PDF screen's sake; they change nothing.
    QVBoxLayout *pageColumn = nullptr;
    QWidget *pageBody = column(this, &pageColumn);
    startRow_ = new CustomInputField(texts.startP(), provider_.startPageField(), [](qint64) {});
    endRow_ = new CustomInputField(texts.endP(), provider_.endPageField(), [](qint64) {});
    pageColumn->addWidget(startRow_);
    pageColumn->addWidget(endRow_);
    paperPage_ = new CustomHeaderField(texts.paperPage(), pageBody, this);

    // Rotation.
    auto *rotationBody = new QWidget(this);
    auto *rotationRow = new QHBoxLayout(rotationBody);
    rotationRow->setContentsMargins(0, 0, 0, 0);
    rotationCaption_ = new QLabel(rotationBody);
    Theme::applyTextStyle(rotationCaption_, Theme::TextStyle::MediumBody);
    rotationBox_ = new QPushButton(rotationBody);
    rotationBox_->setObjectName(QStringLiteral("rotationBox"));
    rotationBox_->setProperty("variant", QStringLiteral("outlined"));
    rotationBox_->setFixedSize(72, 40);
    connect(rotationBox_, &QPushButton::clicked, this, [this] { provider_.rotationFunction(); });
    rotationRow->addWidget(rotationCaption_);
    rotationRow->addSpacing(12);
    rotationRow->addWidget(rotationBox_);
    rotationRow->addStretch();
    rotationPage_ = new CustomHeaderField(texts.rotationPage(), rotationBody, this);

    // Print settings, with the Dither switch for photographs.
    QVBoxLayout *printColumn = nullptr;
    QWidget *printBody = column(this, &printColumn);
    ditherBox_ = new QCheckBox(printBody);
    ditherBox_->setObjectName(QStringLiteral("ditherBox"));
    Theme::applyTextStyle(ditherBox_, Theme::TextStyle::LargeBody);
    connect(ditherBox_, &QCheckBox::toggled, this,
            [this](bool dither) { provider_.setDither(dither); });
    settings_ = new PrinterSettings(std::move(onPrint), printBody);
    printColumn->addWidget(ditherBox_);
    printColumn->addWidget(settings_);
    printSettings_ = new CustomHeaderField(texts.printSettings(), printBody, this);

    auto *sections = new QVBoxLayout(this);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(32);
    for (QWidget *section : {paperSize_, paperPage_, rotationPage_, printSettings_})
        sections->addWidget(section);
    sections->addStretch();

    connect(&provider_, &ObservableState::changed, this, &ImagePaperSizeSection::refresh);
    connect(&Providers::languageProvider(), &ObservableState::changed, this,
            &ImagePaperSizeSection::retranslate);
    retranslate();
    refresh();
}

void ImagePaperSizeSection::refresh()
{
    {
        const QSignalBlocker aspectBlocker(aspectBox_);
        aspectBox_->setChecked(provider_.keepAspectRatio());
        const QSignalBlocker ditherBlocker(ditherBox_);
        ditherBox_->setChecked(provider_.dither());
    }
    rotationBox_->setText(QString::number(provider_.rotation()));
    const bool quarter = provider_.rotation() == 90 || provider_.rotation() == 270;
    QWidget *first = quarter ? static_cast<QWidget *>(heightRow_) : widthRow_;
    QWidget *second = quarter ? static_cast<QWidget *>(widthRow_) : heightRow_;
    if (sizeRows_->count() != 2 || sizeRows_->itemAt(0)->widget() != first) {
        sizeRows_->removeWidget(widthRow_);
        sizeRows_->removeWidget(heightRow_);
        sizeRows_->addWidget(first);
        sizeRows_->addWidget(second);
    }
}

void ImagePaperSizeSection::retranslate()
{
    const DTexts texts;
    paperSize_->setTitle(texts.paperSize());
    paperPage_->setTitle(texts.paperPage());
    rotationPage_->setTitle(texts.rotationPage());
    printSettings_->setTitle(texts.printSettings());
    aspectLabel_->setText(texts.aspectRatio() + QStringLiteral("    "));
    widthRow_->setLabel(texts.width());
    heightRow_->setLabel(texts.height());
    startRow_->setLabel(texts.startP());
    endRow_->setLabel(texts.endP());
    rotationCaption_->setText(texts.rotationP());
    ditherBox_->setText(texts.dither());
}
