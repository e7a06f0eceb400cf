// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/BarcodeGroup.h"
#include "label/model/ElementKind.h"
#include "label/model/EmojiGroup.h"
#include "label/model/ImageGroup.h"
#include "label/model/QrcodeGroup.h"
#include "label/model/ShapeGroup.h"
#include "label/model/TableGroup.h"
#include "label/model/TextGroup.h"

#include <QList>
#include <QRectF>

#include <functional>
#include <optional>

// The label being designed: one group of parallel lists per element kind,
// plus the multi-selection state shared by all kinds. There is one label
// model for the whole run (labelModel()); the element providers, the
// selection rules, the canvas and template storage read and write it
// directly, and whoever changed it notifies its own observers.
class LabelModel {
  public:
    TextGroup text;
    BarcodeGroup barcode;
    QrcodeGroup qrcode;
    ImageGroup image;
    ShapeGroup shape;
    EmojiGroup emoji;
    TableGroup table;

    // Multi-selection mode: tapped elements are collected (by their
    // combined numbers, in tap order) and a drag moves them all.
    bool lockWidgetFlag = false;
    QList<int> selectedWidgetIndices;

    // Calls f with the group of the kind and returns what f returns.
    template <class F> decltype(auto) visitGroup(ElementKind kind, F &&f)
    {
        return visitGroupOf(*this, kind, f);
    }
    template <class F> decltype(auto) visitGroup(ElementKind kind, F &&f) const
    {
        return visitGroupOf(*this, kind, f);
    }

    qsizetype count(ElementKind kind) const;

    bool &selectedFlag(ElementKind kind);
    bool selectedFlag(ElementKind kind) const;
    bool &presentFlag(ElementKind kind);
    bool presentFlag(ElementKind kind) const;
    // nullptr for the kinds without an editing panel (images, icons).
    bool *panelFlag(ElementKind kind);
    const bool *panelFlag(ElementKind kind) const;
    int &selectedIndex(ElementKind kind);
    int selectedIndex(ElementKind kind) const;

    ModelColumn<QPointF> &offsets(ElementKind kind);
    const ModelColumn<QPointF> &offsets(ElementKind kind) const;
    // nullptr for the kinds that are never turned (QR codes, tables).
    ModelColumn<double> *rotations(ElementKind kind);
    const ModelColumn<double> *rotations(ElementKind kind) const;
    // The focus handles of the panel's text box; nullptr for the kinds
    // without one (images, shapes, icons).
    ModelColumn<FocusHandleRef> *focusHandles(ElementKind kind);

    // The combined element number of element i of the kind: i plus the
    // number of elements of every kind before it in the combined order.
    int combinedNumber(ElementKind kind, int i) const;
    // The element that a combined number names; nothing beyond the last table.
    std::optional<ElementRef> elementForCombinedNumber(int number) const;

    // The part of the canvas the user sees, in canvas units; the label
    // screen sets it. Not part of the label.
    std::function<QRectF()> newElementArea;

    // Where a new element of the kind goes: centred in newElementArea, not
    // over an element already there (the registered placement,
    // label/NewElementPlacement.h); without an area or a placement
    // (0, 5 × n), for barcodes (0, 10 × n), n being the number of elements of
    // the kind with the new one.
    QPointF newElementOffset(ElementKind kind) const;

    // The placement within an area needs the elements' drawn boxes, which
    // the label drawing knows; it is registered with the kinds' views
    // (registerElementKinds).
    using NewElementPlacement = QPointF (*)(const LabelModel &model, ElementKind kind,
                                            const QRectF &area);
    static void registerNewElementPlacement(NewElementPlacement placement);

    // Whether element i is drawn highlighted: in multi-selection mode when
    // it has been collected, otherwise when it is its kind's selected
    // element and the kind's selected flag is set.
    bool isHighlighted(ElementKind kind, int i) const;
    // The resize handle shows on the selected element, outside
    // multi-selection mode only.
    bool showsResizeHandle(ElementKind kind, int i) const;

    // Empties every list of every group and closes the editing panels. The
    // selection state, present flags and selected indices stay as they are.
    void clearElements();
    // Clears the tap and long-press marks of every table cell and empties
    // every table's cell selection.
    void clearTableCellSelection();

  private:
    // The one place that maps a kind to its group.
    template <class Model, class F>
    static decltype(auto) visitGroupOf(Model &model, ElementKind kind, F &&f)
    {
        switch (kind) {
        case ElementKind::Text:
            return f(model.text);
        case ElementKind::Barcode:
            return f(model.barcode);
        case ElementKind::Qrcode:
            return f(model.qrcode);
        case ElementKind::Image:
            return f(model.image);
        case ElementKind::Shape:
            return f(model.shape);
        case ElementKind::Emoji:
            return f(model.emoji);
        case ElementKind::Table:
        default:
            return f(model.table);
        }
    }
};

// The one label model of the run.
LabelModel &labelModel();
