#pragma once

#include "label/model/ElementGroup.h"
#include "label/model/KindState.h"
#include "label/model/ModelColumn.h"

#include <QPointF>
#include <QString>

// The path that an image element holds until its picture file is chosen.
inline const QString kImagePlaceholderPath = QStringLiteral("demoImage");

// The values of one image element; the defaults are those of a new element.
struct ImageEntry {
    QString imageCode = kImagePlaceholderPath;
    QPointF imageOffset;
    double updateImageSize = 100.0;
    double imageCodesContainerRotation = 0.0;
};

// Images have no editing panel.
class ImageGroup : public ElementGroup<ImageGroup, ImageEntry> {
  public:
    ModelColumn<QString> imageCodes;
    ModelColumn<QPointF> imageOffsets;
    ModelColumn<double> updateImageSize;
    ModelColumn<double> imageCodesContainerRotations;

    bool imageBorderFlag = false;
    bool showImageWidget = false;
    int selectedImageCodeIndex = -1;

    static constexpr KindStateMembers<ImageGroup> state()
    {
        return {&ImageGroup::imageBorderFlag, &ImageGroup::showImageWidget, nullptr,
                &ImageGroup::selectedImageCodeIndex};
    }
    static constexpr auto offsetsMember() { return &ImageGroup::imageOffsets; }
    static constexpr auto rotationsMember() { return &ImageGroup::imageCodesContainerRotations; }

    template <class Self, class Visit> static void visitColumns(Self &group, Visit &&visit)
    {
        visit(group.imageCodes, &ImageEntry::imageCode);
        visit(group.imageOffsets, &ImageEntry::imageOffset);
        visit(group.updateImageSize, &ImageEntry::updateImageSize);
        visit(group.imageCodesContainerRotations, &ImageEntry::imageCodesContainerRotation);
    }
};
