// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/ElementKind.h"

#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class DTexts;
class LabelModel;
class ObservableState;
class QWidget;

// What the label screen and the canvas do with the elements of one kind.
// Each kind registers its actions (registerElementKindActions, from the
// kind's own folder); an action a kind leaves empty does nothing.
struct ElementKindActions {
    // The kind's state object: the label screen redraws the label and
    // records an undo step on each of its changes. Every kind gives one.
    std::function<ObservableState &()> state;
    // Why the label must not be printed because of an element of the kind,
    // in the language of `texts`; nothing when it may. Checked before the
    // print dialog opens; kinds whose elements always print leave it empty.
    std::function<std::optional<QString>(const LabelModel &model, const DTexts &texts)>
        printRefusal;
    // What the user should know before elements of the kind print as they
    // are (a symbol too small to scan), one line per element in the
    // language of `texts`, at `dotsPerUnit` printer dots per canvas unit;
    // printing asks before going on. Empty when there is nothing to say.
    std::function<QStringList(const LabelModel &model, const DTexts &texts, double dotsPerUnit)>
        printWarnings;
    // The add-element column's entry; the screen is the parent of any
    // chooser or dialog the kind opens.
    std::function<void(QWidget *screen)> add;
    // The toolbar's Delete on element i.
    std::function<void(int i)> remove;
    // One drag update on the resize handle of element i.
    std::function<void(int i, QPointF delta)> resize;
    // The kind's editing panel, shown while its panel flag is set.
    std::function<QWidget *(QWidget *parent)> createPanel;
    // Gestures on element i's body, at a point of its box. Without
    // touchDown a touch-down selects the element; kinds that select
    // otherwise (tables select through their cells) give their own.
    std::function<void(int i, QPointF boxPoint)> touchDown;
    std::function<void(int i, QPointF boxPoint)> tap;
    std::function<void(int i, QPointF boxPoint)> longPress;
};

// Registers one kind's actions; the last registration of a kind counts.
// Returns true for callers that keep a flag.
bool registerElementKindActions(ElementKind kind, ElementKindActions actions);
const ElementKindActions &elementKindActions(ElementKind kind);
