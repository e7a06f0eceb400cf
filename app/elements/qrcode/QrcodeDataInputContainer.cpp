// SPDX-License-Identifier: Apache-2.0
#include "elements/qrcode/QrcodeDataInputContainer.h"

#include "elements/qrcode/QrCodeProvider.h"
#include "elements/qrcode/QrcodeStyleField.h"
#include "elements/qrcode/QrcodeWidgetClass.h"
#include "label/CommonFunctionProvider.h"
#include "label/LabelPrinterProvider.h"
#include "label/model/LabelModel.h"
#include "label/panels/PanelContentField.h"
#include "shell/DTexts.h"
#include "shell/LanguageProvider.h"
#include "shell/Providers.h"

#include <QVBoxLayout>

// Joins the fields of the QR code panel to the shared providers. Typed text goes to the QR code
// provider, whose changed signal comes back to refresh; that binds the input field to the selected
// code and works out the size note. A language change goes through retranslate, which ends in the
// same refresh.
QrcodeDataInputContainer::QrcodeDataInputContainer(QWidget *parent)
    : QWidget(parent),
      inputField_(new PanelContentField(PanelContentField::Content::Lines, 0, this)),
      styleField_(new QrcodeStyleField(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(inputField_);
    layout->addWidget(styleField_);
    layout->addStretch(1);

    // With `this` as context, the connection ends when the panel is destroyed.
    connect(inputField_, &PanelContentField::edited, this, [](const QString &content) {
        Providers::qrCodeProvider().updateQrcodeInputData(content);
    });
    connect(&Providers::qrCodeProvider(), &ObservableState::changed, this,
            &QrcodeDataInputContainer::refresh);
    connect(&Providers::commonProvider(), &ObservableState::changed, this,
            &QrcodeDataInputContainer::refresh);
    // The label's size decides how many dots a module gets.
    connect(&Providers::labelPrinterProvider(), &ObservableState::changed, this,
            &QrcodeDataInputContainer::refresh);
    connect(&Providers::languageProvider(), &ObservableState::changed, this,
            &QrcodeDataInputContainer::retranslate);
    retranslate();
    refresh();
}

void QrcodeDataInputContainer::refresh()
{
    const QrcodeGroup &group = labelModel().qrcode;
    const int selected = group.selectedQrCodeIndex;
    // Without a valid selection the panel keeps what it last showed. The check also guards the
    // indexed reads below, which use one index across parallel lists.
    if (!group.isValidIndex(selected))
        return;
    inputField_->bind(group.qrcodeControllers[selected], group.qrFocusNodes[selected],
                      group.qrCodes[selected]);
    // A temporary view is built only to measure the symbol, with the same size rules as the
    // drawing. Repeated refreshes can take the symbol from qrSymbolFor's cache.
    const std::optional<ScanSize> size =
        qrcodeView(labelModel(), selected)
            ->scanSize(Providers::labelPrinterProvider().printDotsPerUnit());
    // The empty text clears an earlier note once the code is large enough or its size is unknown.
    inputField_->setNote(size && !size->isScannable() ? tooSmallToScanText(*size, DTexts())
                                                      : QString());
    // The style field connects to no provider itself, so it follows the selection only through
    // this call.
    styleField_->refresh();
}

void QrcodeDataInputContainer::retranslate()
{
    const DTexts texts;
    inputField_->setTexts(texts.content(), texts.qrInputField(), texts.addField());
    styleField_->retranslate();
    refresh(); // the note's language
}
