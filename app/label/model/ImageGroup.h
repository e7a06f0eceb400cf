// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/ElementGroup.h"
#include "label/model/InputHandles.h"
#include "label/model/KindState.h"
#include "label/model/ModelFields.h"

#include <QPointF>
#include <QString>

// The path that an image element holds until its picture file is chosen.
inline const QString kImagePlaceholderPath = QStringLiteral("demoImage");

// The lists of the image group (see ModelFields.h); the defaults are those of
// a new element.
#define OVRINTA_IMAGE_FIELDS(X)                                                                    \
    X(imageCodes, imageCode, QString, kImagePlaceholderPath, Stored)                               \
    X(imageOffsets, imageOffset, QPointF, {}, Stored)                                              \
    X(updateImageSize, updateImageSize, double, 100.0, Stored)                                     \
    X(imageCodesContainerRotations, imageCodesContainerRotation, double, 0.0, Stored)

OVRINTA_ELEMENT_ENTRY(ImageEntry, OVRINTA_IMAGE_FIELDS);

// Images have no editing panel.
class ImageGroup : public ElementGroup<ImageGroup, ImageEntry> {
  public:
    OVRINTA_ELEMENT_COLUMNS(OVRINTA_IMAGE_FIELDS)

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
    static constexpr ModelColumn<FocusHandleRef> ImageGroup::*focusHandlesMember()
    {
        return nullptr;
    }
};
