// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/LabelModel.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// One element as JSON, made from its kind's Stored lists (visitFields):
//   {"kind": "text", "fields": {"textCodes": "...", "textCodeOffsets": [x, y], ...}}
// Interface state is left out. A new kind is covered by its field list alone.
QJsonObject elementToJson(const LabelModel &model, ElementRef element);

// Appends a new element of the JSON's kind: the JSON's values over the
// defaults of a new element (fields it lacks keep the defaults, fields it
// does not know are ignored). Nothing appended, and nothing returned, when
// the kind is unknown or a value has the wrong type.
std::optional<ElementRef> appendElementFromJson(LabelModel &model, const QJsonObject &json);

// The element's content as text: its first stored string (the text, the
// barcode or QR data, the picture's path, ...).
QString elementContentText(const LabelModel &model, ElementRef element);
