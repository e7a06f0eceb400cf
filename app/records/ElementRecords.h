// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/ElementKind.h"
#include "label/model/RecordMap.h"
#include "records/WidgetContainerModelClass.h"

#include <QList>

class LabelModel;

// The element rows of a label and back, made by visiting the stored lists of
// each kind's group with the rules the kind registered (ElementRecordRules.h):
// every stored list has its column, and lists that only serve the editing
// interface (focus handles, text-box contents, toggle states, selections)
// never reach a template.

// The records of the label's elements, kind after kind in the table's
// record order (kRecordOrder: texts, barcodes, QR codes, images, icons,
// shapes, tables), each kind in index order and only while its present flag
// is set. Elements that their kind's rules leave out (images whose picture
// was never chosen) are not written.
QList<WidgetContainerModelClass> elementRecords(const LabelModel &model, int mainContainerId);

enum class AppendOutcome { Appended, UnknownType, Failed };

// Appends the element of one record to its kind's lists and sets the kind's
// present flag: all lists or none. Rows of an unknown type are skipped; a
// row without a value its kind needs fails with the error.
AppendOutcome appendElementRecord(LabelModel &model, const WidgetContainerModelClass &record,
                                  RecordError &error);

// Every stored list of the kind that has no column (empty when the kind is
// fully described); for the checks of the tests.
QStringList unboundStoredLists(ElementKind kind);
