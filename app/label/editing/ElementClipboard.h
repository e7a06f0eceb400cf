// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/ElementKind.h"

#include <QPointF>

#include <memory>
#include <optional>

class CommonFunctionProvider;
class LabelModel;
class QMimeData;

// The program's own clipboard format: one element as the JSON of its template
// record (records/ElementRecords.h) in the form a label file writes it.
inline constexpr char kElementMimeType[] = "application/x-ovrinta-element+json";

// The element for the clipboard: its record's JSON under the program's own
// type and its content as plain text for other programs. Nothing for an
// element a record leaves out (an image whose picture was never chosen).
std::unique_ptr<QMimeData> elementMimeData(const LabelModel &model, ElementRef element);

enum class PasteResult {
    Pasted,
    NoElement, // the clipboard holds no element of this program
    Unreadable // it claims to, but its record cannot be read
};
struct PasteOutcome {
    PasteResult result = PasteResult::NoElement;
    std::optional<ElementRef> element;
};

// Appends the clipboard's element shifted by `shift` canvas units and makes it
// the selected element (its panel opens, as for an added element); notifies
// through `common`.
PasteOutcome pasteElement(LabelModel &model, CommonFunctionProvider &common, const QMimeData *data,
                          QPointF shift);
