// SPDX-License-Identifier: Apache-2.0
#include "elements/text/TextEditingProvider.h"

#include "label/model/LabelModel.h"

#include <algorithm>

// Edits the text group of one label model. Each operation changes the model and then notifies
// listeners, also when an index check left the texts untouched. Adding and deleting first reset
// the selection through selection_, which is built on the same model; content and alignment edits
// act on selectedTextCodeIndex.
TextEditingProvider::TextEditingProvider(QObject *parent)
    : TextEditingProvider(labelModel(), parent)
{
}

TextEditingProvider::TextEditingProvider(LabelModel &model, QObject *parent)
    : ObservableState(parent), model_(model), selection_(model)
{
}

QString TextEditingProvider::defaultText(const QString &languageCode)
{
    return languageCode == QLatin1String("zh") ? QStringLiteral("输入您想要的文字")
                                               : QStringLiteral("Input Text What You Want");
}

void TextEditingProvider::setShowTextEditingWidget()
{
    model_.text.showTextEditingWidget = true;
    notifyListeners();
}

void TextEditingProvider::generateTextCode(const QString &languageCode)
{
    selection_.generateBorderOff(ElementKind::Text, true);
    TextGroup &texts = model_.text;
    TextEntry entry;
    entry.textCode = defaultText(languageCode);
    // Asked for before the append, while the model holds only the earlier elements.
    entry.textCodeOffset = model_.newElementOffset(ElementKind::Text);
    entry.textFocusNode->requestFocus();
    texts.append(std::move(entry));
    // The new entry is the last one: with three texts after the append, index 2 is selected.
    texts.selectedTextCodeIndex = static_cast<int>(texts.size()) - 1;
    notifyListeners();
}

void TextEditingProvider::deleteTextCode(int i)
{
    // Clears the selected flags of all kinds and ends multi-selection mode, even when i turns out
    // to be invalid.
    selection_.generateBorderOff(ElementKind::Text, false);
    if (model_.text.removeAt(i))
        model_.text.textBorderFlag = false;
    notifyListeners();
}

void TextEditingProvider::updateTextInputData(const QString &text)
{
    TextGroup &texts = model_.text;
    if (texts.isValidIndex(texts.selectedTextCodeIndex))
        texts.textCodes[texts.selectedTextCodeIndex] = text;
    notifyListeners();
}

void TextEditingProvider::changeAlignment(TextAlignment alignment)
{
    TextGroup &texts = model_.text;
    const int i = texts.selectedTextCodeIndex;
    if (texts.isValidIndex(i)) {
        texts.updateTextAlignment[i] = alignment;
        texts.alignLeft[i] = alignment == TextAlignment::Left;
        texts.alignCenter[i] = alignment == TextAlignment::Center;
        texts.alignRight[i] = alignment == TextAlignment::Right;
        texts.alignStraight[i] = alignment == TextAlignment::Justify;
    }
    notifyListeners();
}

void TextEditingProvider::handleResizeGesture(QPointF delta, int i)
{
    TextGroup &texts = model_.text;
    // Only the selected element follows the drag, and delta.y() is ignored. A width of 30 with a
    // horizontal delta of -15 would give 15, so 20 is stored.
    if (i == texts.selectedTextCodeIndex && texts.isValidIndex(i))
        texts.updateTextWidthSize[i] =
            std::max(kMinimumWidth, texts.updateTextWidthSize[i] + delta.x());
    notifyListeners();
}
