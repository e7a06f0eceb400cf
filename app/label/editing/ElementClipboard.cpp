// SPDX-License-Identifier: Apache-2.0
#include "label/editing/ElementClipboard.h"

#include "label/CommonFunctionProvider.h"
#include "label/editing/ElementRecordJson.h"
#include "label/model/LabelModel.h"

#include <QJsonDocument>
#include <QMimeData>

std::unique_ptr<QMimeData> elementMimeData(const LabelModel &model, ElementRef element)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(QLatin1String(kElementMimeType),
                  QJsonDocument(elementToJson(model, element)).toJson(QJsonDocument::Compact));
    data->setText(elementContentText(model, element));
    return data;
}

PasteOutcome pasteElement(LabelModel &model, CommonFunctionProvider &common, const QMimeData *data,
                          QPointF shift)
{
    if (!data || !data->hasFormat(QLatin1String(kElementMimeType)))
        return {};
    const QJsonDocument document =
        QJsonDocument::fromJson(data->data(QLatin1String(kElementMimeType)));
    if (!document.isObject())
        return {PasteResult::Unreadable, std::nullopt};
    // Parsed before anything changes, so a refused record leaves the label as it is.
    LabelModel scratch;
    const std::optional<ElementRef> parsed = appendElementFromJson(scratch, document.object());
    if (!parsed)
        return {PasteResult::Unreadable, std::nullopt};

    common.generateBorderOff(parsed->kind, true);
    const std::optional<ElementRef> pasted = appendElementFromJson(model, document.object());
    model.offsets(pasted->kind)[pasted->index] += shift;
    model.presentFlag(pasted->kind) = true;
    model.selectedIndex(pasted->kind) = pasted->index;
    common.notifyListeners();
    return {PasteResult::Pasted, pasted};
}
