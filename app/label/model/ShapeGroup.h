#pragma once

#include "label/model/ElementGroup.h"
#include "label/model/KindState.h"
#include "label/model/ModelColumn.h"

#include <QPointF>
#include <QString>

// The values of one shape element; the defaults are those of a new element.
struct ShapeEntry {
    QString shapeCode = QStringLiteral("Shape");
    QPointF shapeOffset;
    double updateShapeWidth = 60.0;
    double updateShapeHeight = 60.0;
    bool isSquareUpdate = true;
    bool isRoundSquareUpdate = false;
    bool isCircularUpdate = false;
    bool isOvalCircularUpdate = false;
    QString shapeType = QStringLiteral("Square");
    double updateShapeLineWidthSize = 2.0;
    double shapeCodesContainerRotation = 0.0;
    bool isFixedFigureSize = false;
    double trueShapeWidth = 60.0;
    double trueShapeHeight = 60.0;
};

class ShapeGroup : public ElementGroup<ShapeGroup, ShapeEntry> {
  public:
    ModelColumn<QString> shapeCodes;
    ModelColumn<QPointF> shapeOffsets;
    ModelColumn<double> updateShapeWidth;
    ModelColumn<double> updateShapeHeight;
    ModelColumn<bool> isSquareUpdate;
    ModelColumn<bool> isRoundSquareUpdate;
    ModelColumn<bool> isCircularUpdate;
    ModelColumn<bool> isOvalCircularUpdate;
    ModelColumn<QString> shapeTypes;
    ModelColumn<double> updateShapeLineWidthSize;
    ModelColumn<double> shapeCodesContainerRotations;
    ModelColumn<bool> isFixedFigureSize;
    ModelColumn<double> trueShapeWidth;
    ModelColumn<double> trueShapeHeight;

    bool shapeBorderFlag = false;
    bool showFigureWidget = false;
    bool showShapeDataInput = false;
    int selectedShapeCodeIndex = -1;

    static constexpr KindStateMembers<ShapeGroup> state()
    {
        return {&ShapeGroup::shapeBorderFlag, &ShapeGroup::showFigureWidget,
                &ShapeGroup::showShapeDataInput, &ShapeGroup::selectedShapeCodeIndex};
    }
    static constexpr auto offsetsMember() { return &ShapeGroup::shapeOffsets; }
    static constexpr auto rotationsMember() { return &ShapeGroup::shapeCodesContainerRotations; }

    template <class Self, class Visit> static void visitColumns(Self &group, Visit &&visit)
    {
        visit(group.shapeCodes, &ShapeEntry::shapeCode);
        visit(group.shapeOffsets, &ShapeEntry::shapeOffset);
        visit(group.updateShapeWidth, &ShapeEntry::updateShapeWidth);
        visit(group.updateShapeHeight, &ShapeEntry::updateShapeHeight);
        visit(group.isSquareUpdate, &ShapeEntry::isSquareUpdate);
        visit(group.isRoundSquareUpdate, &ShapeEntry::isRoundSquareUpdate);
        visit(group.isCircularUpdate, &ShapeEntry::isCircularUpdate);
        visit(group.isOvalCircularUpdate, &ShapeEntry::isOvalCircularUpdate);
        visit(group.shapeTypes, &ShapeEntry::shapeType);
        visit(group.updateShapeLineWidthSize, &ShapeEntry::updateShapeLineWidthSize);
        visit(group.shapeCodesContainerRotations, &ShapeEntry::shapeCodesContainerRotation);
        visit(group.isFixedFigureSize, &ShapeEntry::isFixedFigureSize);
        visit(group.trueShapeWidth, &ShapeEntry::trueShapeWidth);
        visit(group.trueShapeHeight, &ShapeEntry::trueShapeHeight);
    }
};
