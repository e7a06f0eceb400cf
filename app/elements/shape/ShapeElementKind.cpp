// SPDX-License-Identifier: Apache-2.0
// The shape kind's core part, registered when the core library loads.
#include "elements/shape/ShapeWidgetClass.h"
#include "label/ElementKindRegistrars.h"
#include "records/ElementRecordRules.h"

namespace {

using W = WidgetContainerModelClass;

// Binds the names of the shape columns to the fields of the stored record, and registers these
// rules together with the shape view as the kind's core part. A name here must stay in step with
// the column it stands for.
ElementRecordRules shapeRecordRules()
{
    ElementRecordRules rules;
    // The figure is bound twice: as a key in shapeTypes and as four flags. ShapeWidgetClass draws
    // from the flags alone, so both have to be carried.
    rules.bindings = {
        {"shapeCodes", &W::contentData},
        {"shapeOffsets", OffsetColumn{}},
        {"updateShapeWidth", &W::widthSize},
        {"updateShapeHeight", &W::height, false, 0.0},
        {"isSquareUpdate", &W::isRectangle},
        {"isRoundSquareUpdate", &W::isRoundRectangle},
        {"isCircularUpdate", &W::isCircularFixed},
        {"isOvalCircularUpdate", &W::isCircularNotFixed},
        {"shapeTypes", &W::shapeTypes, false, QStringLiteral("Square")},
        {"updateShapeLineWidthSize", &W::widgetLineWidth, false, 2.0},
        {"shapeCodesContainerRotations", &W::rotation, false, 0.0},
        {"isFixedFigureSize", &W::isFixedFigureSize},
        {"trueShapeWidth", &W::trueShapeWidth, true},
        {"trueShapeHeight", &W::trueShapeHeight, true},
    };
    return rules;
}

// The kind's view and its template rules.
void registerShapeElementKind()
{
    registerShapeElementView();
    registerElementRecordRules(ElementKind::Shape, shapeRecordRules());
}

// Initialising this constant is what adds the registrar; the value itself is not used.
[[maybe_unused]] const bool kindRegistered =
    addElementKindRegistrar(ElementKindPart::Core, &registerShapeElementKind);

} // namespace
