// SPDX-License-Identifier: Apache-2.0
#include "label/editing/ElementClipboard.h"

#include "label/CommonFunctionProvider.h"
#include "label/model/LabelModel.h"
#include "records/ElementRecords.h"
#include "records/LabelFile.h"
#include "records/RecordJson.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>

#include <type_traits>

namespace {

// The template record of one element: the records of a label holding only it.
std::optional<WidgetContainerModelClass> elementRecord(const LabelModel &model, ElementRef element)
{
    LabelModel alone;
    // An index outside the group gives false, and the caller then gets no record.
    const bool copied = model.visitGroup(element.kind, [&](const auto &group) {
        if (!group.isValidIndex(element.index))
            return false;
        using Group = std::remove_cvref_t<decltype(group)>;
        // The inner lambda is compiled for every group type, though at run time both visits use
        // the same kind. The compile-time type check keeps out the pairs whose entries do not
        // match.
        alone.visitGroup(element.kind, [&](auto &target) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(target)>, Group>)
                target.append(group.entry(element.index));
        });
        return true;
    });
    if (!copied)
        return std::nullopt;
    // Set before the records are made, so that the label is marked as having the kind it now
    // holds.
    alone.presentFlag(element.kind) = true;
    const QList<WidgetContainerModelClass> records = elementRecords(alone, 0);
    // An element that the records leave out gives an empty list and ends here.
    if (records.size() != 1)
        return std::nullopt;
    return records.first();
}

// The record a clipboard holds, checked by appending it to a label of its own.
std::optional<WidgetContainerModelClass> clipboardRecord(const QByteArray &json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    // Text that is not JSON gives a null document, which is no object either and is refused here
    // as well.
    if (!document.isObject())
        return std::nullopt;
    const QVariant value = recordValueFromJson(document.object());
    RecordMap map;
    QString notBase64;
    // The map must first be turned back from its file form, the reverse of what elementMimeData()
    // writes.
    if (!value.canConvert<RecordMap>() ||
        !recordMapFromFile(value.value<RecordMap>(), map, notBase64))
        return std::nullopt;
    RecordError error;
    auto record = WidgetContainerModelClass::fromMap(map, error);
    LabelModel scratch;
    // The trial append finds a record that converts but cannot be added, while the user's label is
    // still untouched.
    if (!record || appendElementRecord(scratch, *record, error) != AppendOutcome::Appended)
        return std::nullopt;
    return record;
}

} // namespace

std::unique_ptr<QMimeData> elementMimeData(const LabelModel &model, ElementRef element)
{
    const std::optional<WidgetContainerModelClass> record = elementRecord(model, element);
    if (!record)
        return nullptr;
    auto data = std::make_unique<QMimeData>();
    data->setData(QLatin1String(kElementMimeType),
                  recordJsonText(QVariant::fromValue(recordMapForFile(record->toMap()))));
    data->setText(record->contentData);
    return data;
}

PasteOutcome pasteElement(LabelModel &model, CommonFunctionProvider &common, const QMimeData *data,
                          QPointF shift)
{
    // The default outcome is NoElement, so a clipboard filled by another program is not reported
    // as an unreadable element.
    if (!data || !data->hasFormat(QLatin1String(kElementMimeType)))
        return {};
    // Read and checked before anything changes: a refused record leaves the
    // label as it is.
    const std::optional<WidgetContainerModelClass> record =
        clipboardRecord(data->data(QLatin1String(kElementMimeType)));
    // A record whose type maps to no kind is treated like one that could not be read.
    const std::optional<ElementKind> kind =
        record ? kindFromDatabaseType(record->type) : std::nullopt;
    if (!kind)
        return {PasteResult::Unreadable, std::nullopt};

    common.generateBorderOff(*kind, true);
    RecordError error;
    // The outcome is not looked at here because clipboardRecord() has already appended the same
    // record to a scratch label.
    appendElementRecord(model, *record, error);
    // The new element is the last of its kind: with three there before, the count is now 4 and its
    // index 3.
    const ElementRef pasted{*kind, static_cast<int>(model.count(*kind)) - 1};
    // Added to the offset from the record: a shift of (10, 10) moves an element from (40, 25) to
    // (50, 35).
    model.offsets(pasted.kind)[pasted.index] += shift;
    model.selectedIndex(pasted.kind) = pasted.index;
    // Comes last, so that listeners find the element already shifted and selected.
    common.notifyListeners();
    return {PasteResult::Pasted, pasted};
}
