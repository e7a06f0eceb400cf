// SPDX-License-Identifier: Apache-2.0
#include "elements/barcode/BarcodeProvider.h"

#include "elements/barcode/BarcodeRendering.h"
#include "elements/barcode/BarcodeWidgetClass.h"
#include "label/model/LabelModel.h"
#include "shell/DTexts.h"
#include "shell/LanguageProvider.h"
#include "shell/Providers.h"

#include <algorithm>

// Changes the barcode elements held in the label model and tells listeners after each operation.
// The elements are parallel lists read at one index, and most edits act on selectedBarCodeIndex,
// doing nothing to the lists when it is not valid. This constructor works on the application's
// label model and also keeps the error caption in the current language; the other one takes a
// model and leaves the caption alone.
BarcodeProvider::BarcodeProvider(QObject *parent) : BarcodeProvider(labelModel(), parent)
{
    const auto followLanguage = [] {
        BarcodeWidgetClass::setUnsupportedCaption(DTexts().unsupportedBarcodeType());
    };
    // The signal reports later changes only, so the caption for the present language is set once
    // by hand.
    followLanguage();
    connect(&Providers::languageProvider(), &ObservableState::changed, this, followLanguage);
}

BarcodeProvider::BarcodeProvider(LabelModel &model, QObject *parent)
    : ObservableState(parent), model_(model), selection_(model)
{
}

void BarcodeProvider::setShowBarcodeWidget()
{
    model_.barcode.showBarcodeWidget = true;
    notifyListeners();
}

void BarcodeProvider::generateBarCode()
{
    selection_.generateBorderOff(ElementKind::Barcode, true);
    BarcodeGroup &barcodes = model_.barcode;
    BarcodeEntry entry;
    // The offset is asked for before the append, while the group holds only the older elements.
    entry.barCodeOffset = model_.newElementOffset(ElementKind::Barcode);
    // Focus is requested before the entry is moved into the lists, since entry must not be used
    // afterwards.
    entry.brFocusNode->requestFocus();
    barcodes.append(std::move(entry));
    barcodes.selectedBarCodeIndex = static_cast<int>(barcodes.size()) - 1;
    notifyListeners();
}

void BarcodeProvider::deleteBarCode(int i)
{
    selection_.generateBorderOff(ElementKind::Barcode, false);
    // The border flag is cleared only if an element was really removed.
    if (model_.barcode.removeAt(i))
        model_.barcode.barcodeBorderFlag = false;
    notifyListeners();
}

void BarcodeProvider::updateBarcodeInputData(const QString &data)
{
    BarcodeGroup &barcodes = model_.barcode;
    const int i = barcodes.selectedBarCodeIndex;
    if (barcodes.isValidIndex(i)) {
        barcodes.barCodes[i] = data;
        // Four characters give 100 + 4 * 100/6, about 166.7; 24 characters reach the limit of 500,
        // and 30 would give 600 but stay at 500.
        const double width = std::min(kMaximumAutomaticWidth,
                                      kMinimumWidth + double(data.size()) * kWidthPerCharacter);
        // Empty data gives exactly the minimum, which fails this test, so the barcode keeps its
        // present width.
        if (width > kMinimumWidth)
            barcodes.updateBarcodeWidth[i] = width;
    }
    notifyListeners();
}

QList<ElementMenuItem> BarcodeProvider::barcodeTypeMenuItems()
{
    QList<ElementMenuItem> items;
    // Each entry looks up the selection when it is chosen, not when the list is built, so one list
    // serves whichever barcode is selected later.
    for (const QString &name : barcodeTypeNames())
        items.append({name, [this, name] { setEncodingType(name); }});
    return items;
}

void BarcodeProvider::setEncodingType(const QString &name)
{
    BarcodeGroup &barcodes = model_.barcode;
    if (barcodes.isValidIndex(barcodes.selectedBarCodeIndex))
        barcodes.barEncodingType[barcodes.selectedBarCodeIndex] = name;
    notifyListeners();
}

void BarcodeProvider::setShowText(bool shown)
{
    BarcodeGroup &barcodes = model_.barcode;
    if (barcodes.isValidIndex(barcodes.selectedBarCodeIndex))
        barcodes.barShowText[barcodes.selectedBarCodeIndex] = shown;
    notifyListeners();
}

void BarcodeProvider::setDataMatrixShape(DataMatrixShape shape)
{
    BarcodeGroup &barcodes = model_.barcode;
    if (barcodes.isValidIndex(barcodes.selectedBarCodeIndex))
        barcodes.barDataMatrixShape[barcodes.selectedBarCodeIndex] = shape;
    notifyListeners();
}

BarcodeSymbology BarcodeProvider::getBarcode(const QString &name)
{
    return symbologyForName(name);
}

void BarcodeProvider::handleResizeGesture(QPointF delta, int i)
{
    BarcodeGroup &barcodes = model_.barcode;
    if (i == barcodes.selectedBarCodeIndex && barcodes.isValidIndex(i)) {
        // Each axis is judged alone: a width of 110 dragged by -20 would be 90 and is dropped,
        // while the height from the same drag can still be taken.
        const double width = barcodes.updateBarcodeWidth[i] + delta.x();
        const double height = barcodes.updateBarcodeHeight[i] + delta.y();
        if (width >= kMinimumWidth)
            barcodes.updateBarcodeWidth[i] = width;
        if (height >= kMinimumHeight)
            barcodes.updateBarcodeHeight[i] = height;
    }
    notifyListeners();
}

std::optional<BarcodeDataError> BarcodeProvider::dataError(int i) const
{
    const BarcodeGroup &barcodes = model_.barcode;
    if (!barcodes.isValidIndex(i))
        return std::nullopt;
    return barcodeRendering(barcodes.barEncodingType[i], barcodes.barCodes[i],
                            barcodes.barDataMatrixShape[i])
        ->error;
}
