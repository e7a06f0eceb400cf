// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/ElementGroup.h"
#include "label/model/InputHandles.h"
#include "label/model/KindState.h"
#include "label/model/ModelFields.h"

#include <QPointF>
#include <QString>

// The lists of the shape group (see ModelFields.h); the defaults are those of
// a new element.
#define OVRINTA_SHAPE_FIELDS(X)                                                                    \
    X(shapeCodes, shapeCode, QString, QStringLiteral("Shape"), Stored)                             \
    X(shapeOffsets, shapeOffset, QPointF, {}, Stored)                                              \
    X(updateShapeWidth, updateShapeWidth, double, 60.0, Stored)                                    \
    X(updateShapeHeight, updateShapeHeight, double, 60.0, Stored)                                  \
    X(isSquareUpdate, isSquareUpdate, bool, true, Stored)                                          \
    X(isRoundSquareUpdate, isRoundSquareUpdate, bool, false, Stored)                               \
    X(isCircularUpdate, isCircularUpdate, bool, false, Stored)                                     \
    X(isOvalCircularUpdate, isOvalCircularUpdate, bool, false, Stored)                             \
    X(shapeTypes, shapeType, QString, QStringLiteral("Square"), Stored)                            \
    X(updateShapeLineWidthSize, updateShapeLineWidthSize, double, 2.0, Stored)                     \
    X(shapeCodesContainerRotations, shapeCodesContainerRotation, double, 0.0, Stored)              \
    X(isFixedFigureSize, isFixedFigureSize, bool, false, Stored)                                   \
    X(trueShapeWidth, trueShapeWidth, double, 60.0, Stored)                                        \
    X(trueShapeHeight, trueShapeHeight, double, 60.0, Stored)

// Holds the shape elements as parallel lists, so one index reaches all the values of one shape.
// The field list is expanded twice: into the entry struct with the values of a new shape, and into
// the group's columns and visitors. Selection and panel state belong to the whole kind and stay
// outside the lists. Shared code reaches both through the member pointers that the static
// functions return.
OVRINTA_ELEMENT_ENTRY(ShapeEntry, OVRINTA_SHAPE_FIELDS);

class ShapeGroup : public ElementGroup<ShapeGroup, ShapeEntry> {
  public:
    // The expansion ends with a function body, so no semicolon follows. A list added to the field
    // macro appears here, in ShapeEntry and in the visitors together.
    OVRINTA_ELEMENT_COLUMNS(OVRINTA_SHAPE_FIELDS)

    bool shapeBorderFlag = false;
    bool showFigureWidget = false;
    bool showShapeDataInput = false;
    // Starts at -1, which isValidIndex() refuses in a column of any length.
    int selectedShapeCodeIndex = -1;

    static constexpr KindStateMembers<ShapeGroup> state()
    {
        // The order carries the meaning: the first three pointers have the same type, so the
        // compiler would not notice two of them exchanged.
        return {&ShapeGroup::shapeBorderFlag, &ShapeGroup::showFigureWidget,
                &ShapeGroup::showShapeDataInput, &ShapeGroup::selectedShapeCodeIndex};
    }
    static constexpr auto offsetsMember() { return &ShapeGroup::shapeOffsets; }
    static constexpr auto rotationsMember() { return &ShapeGroup::shapeCodesContainerRotations; }
    // Shapes have no list of focus handles, so a caller has to test this pointer for null before
    // applying it to a group. The spelled-out type keeps it a column pointer, as in the kinds that
    // have such a list.
    static constexpr ModelColumn<FocusHandleRef> ShapeGroup::*focusHandlesMember()
    {
        return nullptr;
    }
};
