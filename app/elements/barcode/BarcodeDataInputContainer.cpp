// SPDX-License-Identifier: Apache-2.0
#include "elements/barcode/BarcodeDataInputContainer.h"

#include "elements/barcode/BarcodeFontStyleField.h"
#include "elements/barcode/BarcodeFormatMessage.h"
#include "elements/barcode/BarcodeProvider.h"
#include "elements/barcode/BarcodeTypeField.h"
#include "elements/barcode/BarcodeWidgetClass.h"
#include "label/CommonFunctionProvider.h"
#include "label/LabelPrinterProvider.h"
#include "label/model/LabelModel.h"
#include "label/panels/PanelContentField.h"
#include "shell/DLoaders.h"
#include "shell/DTexts.h"
#include "shell/LanguageProvider.h"
#include "shell/Providers.h"

#include <QTimer>
#include <QVBoxLayout>

#include <utility>

// Keeps the editing fields in step with the selected barcode and tells the user when its data is
// refused. Edits go to the barcode provider, and a change in that provider, the common provider or
// the label printer provider leads to refresh(), which binds the data box again and works out the
// note. Only edits and choices of type or shape lead to the toast, so merely selecting a refused
// barcode raises none. refusalToldFor_ carries the toast's state from one edit to the next.
BarcodeDataInputContainer::BarcodeDataInputContainer(QWidget *parent)
    : QWidget(parent),
      inputField_(new PanelContentField(PanelContentField::Content::SingleLine,
                                        BarcodeProvider::kMaximumDataLength, this)),
      typeField_(new BarcodeTypeField(this)), fontStyleField_(new BarcodeFontStyleField(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    layout->addWidget(inputField_);
    layout->addWidget(typeField_);
    layout->addWidget(fontStyleField_);
    layout->addSpacing(20);
    layout->addStretch(1);

    connect(inputField_, &PanelContentField::edited, this, [this](const QString &content) {
        // The provider has to take the new content first, since reportFormatError asks it for the
        // error of the current data.
        Providers::barcodeProvider().updateBarcodeInputData(content);
        reportFormatError();
    });
    // Another type or shape can make unchanged data refused or accepted, so both choices are
    // reported like an edit.
    connect(typeField_, &BarcodeTypeField::typeChosen, this,
            &BarcodeDataInputContainer::reportFormatError);
    connect(typeField_, &BarcodeTypeField::shapeChosen, this,
            &BarcodeDataInputContainer::reportFormatError);
    connect(&Providers::barcodeProvider(), &ObservableState::changed, this,
            &BarcodeDataInputContainer::refresh);
    connect(&Providers::commonProvider(), &ObservableState::changed, this,
            &BarcodeDataInputContainer::refresh);
    // The label's size decides how many dots a module gets.
    connect(&Providers::labelPrinterProvider(), &ObservableState::changed, this,
            &BarcodeDataInputContainer::refresh);
    connect(&Providers::languageProvider(), &ObservableState::changed, this,
            &BarcodeDataInputContainer::retranslate);
    retranslate();
    refresh();
}

void BarcodeDataInputContainer::refresh()
{
    const BarcodeGroup &group = labelModel().barcode;
    const int selected = group.selectedBarCodeIndex;
    // Without a valid selection the box keeps its last binding, while the note is still worked out
    // and comes back empty unless the provider reports an error.
    if (group.isValidIndex(selected))
        inputField_->bind(group.barcodeControllers[selected], group.brFocusNodes[selected],
                          group.barCodes[selected]);
    inputField_->setNote(note(selected));
    typeField_->refresh();
    fontStyleField_->refresh();
}

QString BarcodeDataInputContainer::note(int selected) const
{
    const DTexts texts;
    // A refusal takes precedence over the size note.
    if (const std::optional<BarcodeDataError> error =
            Providers::barcodeProvider().dataError(selected))
        return barcodeFormatMessage(*error, texts);
    // The view below is looked up by index and dereferenced at once, so an invalid selection has
    // to leave first.
    if (!labelModel().barcode.isValidIndex(selected))
        return {};
    const std::optional<ScanSize> size =
        barcodeView(labelModel(), selected)
            ->scanSize(Providers::labelPrinterProvider().printDotsPerUnit());
    return size && !size->isScannable() ? tooSmallToScanText(*size, texts) : QString();
}

void BarcodeDataInputContainer::retranslate()
{
    const DTexts texts;
    inputField_->setTexts(texts.content(), texts.barcodeInputField(), texts.addField());
    refresh(); // the note's language
    typeField_->retranslate();
    fontStyleField_->retranslate();
}

void BarcodeDataInputContainer::reportFormatError()
{
    const int selected = labelModel().barcode.selectedBarCodeIndex;
    const std::optional<BarcodeDataError> error = Providers::barcodeProvider().dataError(selected);
    if (!error) {
        // Accepted data clears the memory, so the next refusal of the same barcode raises a toast
        // again.
        refusalToldFor_ = -1;
        return;
    }
    // The note under the box says why on every edit; the toast only when
    // the data has just become refused.
    if (std::exchange(refusalToldFor_, selected) == selected)
        return;
    // After the canvas has drawn the error presentation.
    QTimer::singleShot(0, this, [this, message = barcodeFormatMessage(*error, DTexts())] {
        DLoaders::showErrorToast(this, kFormatExceptionTitle, message);
    });
}
