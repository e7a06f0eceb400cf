// SPDX-License-Identifier: Apache-2.0
#include "documents/PaperSizeSection.h"

#include "documents/CustomHeaderField.h"
#include "documents/CustomInputField.h"
#include "printer_bridge/PrinterSettings.h"
#include "printer_bridge/TextFieldController.h"
#include "shell/DTexts.h"
#include "shell/LanguageProvider.h"
#include "shell/ObservableState.h"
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

// Builds a settings column out of a binding, so the same widgets can serve different state
// objects. The constructor creates the controls and connects them to the binding's callbacks;
// refresh() copies state back into them on each change, and retranslate() renews the texts. This
// helper supplies the body of a section: it returns the widget and hands its layout back through
// the second argument. The size rows are placed by refresh() rather than the constructor, because
// their order depends on the rotation.
QWidget *column(QWidget *parent, QVBoxLayout **layout)
{
    auto *widget = new QWidget(parent);
    *layout = new QVBoxLayout(widget);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setSpacing(14);
    return widget;
}

} // namespace

// The binding is moved in, but its state and text fields are references, so those objects must
// outlive this widget.
PaperSizeSection::PaperSizeSection(PaperSizeBinding binding, QWidget *parent)
    : QWidget(parent), binding_(std::move(binding))
{
    const DTexts texts;
    // Paper size: the aspect lock, then the two size rows.
    QVBoxLayout *sizeColumn = nullptr;
    QWidget *sizeBody = column(this, &sizeColumn);
    aspectLabel_ = new QLabel(sizeBody);
    Theme::applyTextStyle(aspectLabel_, Theme::TextStyle::MediumBody);
    aspectBox_ = new QCheckBox(sizeBody);
    aspectBox_->setObjectName(QStringLiteral("aspectRatioBox"));
    // Only a user's click reaches the binding from here, because refresh() blocks the box's
    // signals while it sets the check mark.
    connect(aspectBox_, &QCheckBox::toggled, this,
            [this](bool keep) { binding_.setAspectRatio(keep); });
    auto *aspectRow = new QHBoxLayout;
    aspectRow->addWidget(aspectLabel_);
    aspectRow->addWidget(aspectBox_);
    aspectRow->addStretch();
    sizeColumn->addLayout(aspectRow);
    widthRow_ = new CustomInputField(texts.width(), binding_.widthField,
                                     [this](qint64 value) { binding_.widthChanged(value); });
    widthRow_->field()->setObjectName(QStringLiteral("widthField"));
    heightRow_ = new CustomInputField(texts.height(), binding_.heightField,
                                      [this](qint64 value) { binding_.heightChanged(value); });
    heightRow_->field()->setObjectName(QStringLiteral("heightField"));
    // This stays empty until the first refresh() adds the width and height rows, which were
    // created without a parent and get one on being added.
    sizeRows_ = new QVBoxLayout;
    sizeRows_->setSpacing(14);
    sizeColumn->addLayout(sizeRows_);
    paperSize_ = new CustomHeaderField(texts.paperSize(), sizeBody, this);

    // Paper pages: edits change nothing else.
    QVBoxLayout *pageColumn = nullptr;
    QWidget *pageBody = column(this, &pageColumn);
    startRow_ = new CustomInputField(texts.startP(), binding_.startPageField, [](qint64) {});
    endRow_ = new CustomInputField(texts.endP(), binding_.endPageField, [](qint64) {});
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
    connect(rotationBox_, &QPushButton::clicked, this, [this] { binding_.rotate(); });
    rotationRow->addWidget(rotationCaption_);
    rotationRow->addSpacing(12);
    rotationRow->addWidget(rotationBox_);
    rotationRow->addStretch();
    rotationPage_ = new CustomHeaderField(texts.rotationPage(), rotationBody, this);

    // Print settings, with the Dither switch for photographs.
    QVBoxLayout *printColumn = nullptr;
    QWidget *printBody = column(this, &printColumn);
    // The setter decides whether the switch exists, but refresh() then calls the getter, so a
    // binding must fill in both or neither: calling an empty std::function throws.
    if (binding_.setDither) {
        ditherBox_ = new QCheckBox(printBody);
        ditherBox_->setObjectName(QStringLiteral("ditherBox"));
        Theme::applyTextStyle(ditherBox_, Theme::TextStyle::LargeBody);
        connect(ditherBox_, &QCheckBox::toggled, this,
                [this](bool dither) { binding_.setDither(dither); });
        printColumn->addWidget(ditherBox_);
    }
    settings_ = new PrinterSettings(binding_.print, printBody);
    printColumn->addWidget(settings_);
    printSettings_ = new CustomHeaderField(texts.printSettings(), printBody, this);

    auto *sections = new QVBoxLayout(this);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(32);
    for (QWidget *section : {paperSize_, paperPage_, rotationPage_, printSettings_})
        sections->addWidget(section);
    sections->addStretch();

    connect(&binding_.state, &ObservableState::changed, this, &PaperSizeSection::refresh);
    connect(&Providers::languageProvider(), &ObservableState::changed, this,
            &PaperSizeSection::retranslate);
    // Both calls come last because they use nearly all the widgets built above. The aspect label,
    // rotation caption and Dither switch get their first text here, and the size rows their first
    // place.
    retranslate();
    refresh();
}

// Brings the controls in line with the binding, which is the only source of the values; nothing is
// read back from the widgets except the present order of the size rows.
void PaperSizeSection::refresh()
{
    {
        // Without the blocker, a changed check mark would emit toggled and send the value back to
        // the binding as if the user had clicked.
        const QSignalBlocker aspectBlocker(aspectBox_);
        aspectBox_->setChecked(binding_.keepAspectRatio());
    }
    if (ditherBox_) {
        const QSignalBlocker ditherBlocker(ditherBox_);
        ditherBox_->setChecked(binding_.dither());
    }
    const int rotation = binding_.rotation();
    rotationBox_->setText(QString::number(rotation));
    const bool quarter = rotation == 90 || rotation == 270;
    // At 90 or 270 the height row leads, at other angles the width row. Going from 0 to 90 finds
    // the width row on top where the height row is wanted, so the rows are laid out again.
    QWidget *first = quarter ? static_cast<QWidget *>(heightRow_) : widthRow_;
    QWidget *second = quarter ? static_cast<QWidget *>(widthRow_) : heightRow_;
    // The count differs from 2 only before the first fill, and testing it first keeps itemAt(0)
    // from returning null. When the order is already right the layout is left alone.
    if (sizeRows_->count() != 2 || sizeRows_->itemAt(0)->widget() != first) {
        // Taking a widget out of a layout does not delete it, so the same rows, with their
        // contents, are added again below.
        sizeRows_->removeWidget(widthRow_);
        sizeRows_->removeWidget(heightRow_);
        sizeRows_->addWidget(first);
        sizeRows_->addWidget(second);
    }
}

void PaperSizeSection::retranslate()
{
    const DTexts texts;
    paperSize_->setTitle(texts.paperSize());
    paperPage_->setTitle(texts.paperPage());
    rotationPage_->setTitle(texts.rotationPage());
    printSettings_->setTitle(texts.printSettings());
    // The trailing spaces widen the gap between the label and its check box.
    aspectLabel_->setText(texts.aspectRatio() + QStringLiteral("    "));
    widthRow_->setLabel(texts.width());
    heightRow_->setLabel(texts.height());
    startRow_->setLabel(texts.startP());
    endRow_->setLabel(texts.endP());
    rotationCaption_->setText(texts.rotationP());
    // The switch is null when the binding has no setter for it.
    if (ditherBox_)
        ditherBox_->setText(texts.dither());
}
