// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/ElementKind.h"
#include "label/model/RecordMap.h"
#include "records/WidgetContainerModelClass.h"

#include <QList>
#include <QPointF>
#include <QVariant>

#include <functional>
#include <optional>
#include <variant>

class LabelModel;

// How the elements of one kind become template rows and back. Each kind
// registers its rules from its own folder (part of registerElementKinds);
// ElementRecords applies them.

// The element's offset, written to offsetDx and offsetDy.
struct OffsetColumn {};

using RecordColumn =
    std::variant<OffsetColumn, QString WidgetContainerModelClass::*,
                 double WidgetContainerModelClass::*, bool WidgetContainerModelClass::*,
                 std::optional<double> WidgetContainerModelClass::*,
                 std::optional<QString> WidgetContainerModelClass::*,
                 std::optional<bool> WidgetContainerModelClass::*,
                 std::optional<QByteArray> WidgetContainerModelClass::*,
                 std::optional<int> WidgetContainerModelClass::*,
                 std::optional<QList<QList<GridCell>>> WidgetContainerModelClass::*,
                 std::optional<QList<QList<double>>> WidgetContainerModelClass::*>;

// A stored list of the kind's group and the column that keeps it. When the
// column is NULL the element gets `nullGives`, or fails when the list is
// `required`; with neither it keeps a new element's value.
struct RecordBinding {
    const char *list;
    RecordColumn column;
    bool required = false;
    QVariant nullGives = {};
};

struct ElementRecordRules {
    // One binding for every stored list of the kind's group.
    QList<RecordBinding> bindings;
    // Whether element i is written; empty: every element is.
    std::function<bool(const LabelModel &model, qsizetype i)> isWritten;
    // Checks element i just read back; an element that fails (with the
    // error) is taken out again. Empty: every element read is kept.
    std::function<bool(const LabelModel &model, qsizetype i, RecordError &error)> readBackCheck;
};

// The last registration of a kind counts. Returns true for callers that
// keep a flag.
bool registerElementRecordRules(ElementKind kind, ElementRecordRules rules);
// Nothing when the kind has not registered its rules.
const ElementRecordRules *elementRecordRules(ElementKind kind);
