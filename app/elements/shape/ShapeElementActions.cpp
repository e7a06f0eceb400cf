// SPDX-License-Identifier: Apache-2.0
// The shape kind's part in the label screen and canvas.
#include "elements/shape/ShapeElementActions.h"
#include "elements/shape/ShapeDataInputContainer.h"
#include "elements/shape/ShapeProvider.h"
#include "label/ElementKindActions.h"
#include "label/ElementKindRegistrars.h"
#include "shell/Providers.h"

namespace {

// Gathers the callbacks through which shapes are added, removed, resized and edited, and registers
// them for the shape kind. Each callback looks up the shape provider, or creates the panel, only
// when it runs, so building the table needs neither.
ElementKindActions shapeActions()
{
    ElementKindActions actions;
    actions.state = []() -> ObservableState & { return Providers::shapeProvider(); };
    actions.add = [](QWidget *) {
        ShapeProvider &shapes = Providers::shapeProvider();
        // Each of the two calls notifies, so listeners run once with the flag set but the new
        // shape not yet added.
        shapes.setShowFigureWidget();
        shapes.generateShapeCode();
    };
    actions.remove = [](int i) { Providers::shapeProvider().deleteShapeCode(i); };
    // The handle always resizes the selected shape.
    actions.resize = [](int, QPointF delta) {
        Providers::shapeProvider().handleResizeGesture(delta);
    };
    actions.createPanel = [](QWidget *parent) -> QWidget * {
        return new ShapeDataInputContainer(parent);
    };
    return actions;
}

} // namespace

void registerShapeElementActions()
{
    registerElementKindActions(ElementKind::Shape, shapeActions());
}

namespace {

// The constant exists for its initialiser, which passes the function on during static
// initialisation; its value is not read.
[[maybe_unused]] const bool actionsRegistered =
    addElementKindRegistrar(ElementKindPart::Interface, &registerShapeElementActions);

} // namespace
