// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/ElementKind.h"

#include <QSizeF>

#include <memory>

class LabelModel;
class QPainter;

// How one element looks inside its box. A view is built from the element's
// entries in the label model for one paint (see registerElementViewBuilder);
// the label drawing places it at the element's offset, turns it, and draws
// the highlight border and resize handle in a layer of their own.
class ElementView {
  public:
    virtual ~ElementView() = default;

    // The element's box in canvas units, border included; the 5-unit margin
    // around it is not.
    virtual QSizeF boxSize() const = 0;
    // Width of the highlight border along the inside of the box.
    virtual double borderWidth() const { return 3.0; }
    // Drawn highlighted whenever multi-selection mode is on.
    virtual bool highlightedWheneverLocked() const { return false; }
    // Paints the element; the painter's origin is the box's top-left corner.
    virtual void paint(QPainter &painter) const = 0;
    // Paints the element's own selection marks (above every element, never
    // in a capture); the origin as for paint.
    virtual void paintSelection(QPainter &painter) const { (void)painter; }
};

// Builds the view of element i of a kind, or nothing when the element is not
// drawn (an image without a picture, for instance).
using ElementViewBuilder = std::unique_ptr<ElementView> (*)(const LabelModel &model, int i);

// Each element kind registers its builder (see registerElementKinds); the
// label drawing asks for the builder of each kind it draws and skips kinds
// without one. Returns true for callers that keep a flag.
bool registerElementViewBuilder(ElementKind kind, ElementViewBuilder builder);
ElementViewBuilder elementViewBuilder(ElementKind kind);
