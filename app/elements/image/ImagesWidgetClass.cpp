// SPDX-License-Identifier: Apache-2.0
#include "elements/image/ImagesWidgetClass.h"

#include "label/model/LabelModel.h"

// Builds the view of one image element from the label model: imagesWidgetDataModel checks the
// index and path, loads the file and passes the picture on, while the base class does the fitting
// and painting.
ImagesWidgetClass::ImagesWidgetClass(ElementPicture picture, double edge)
    : PictureElementView(std::move(picture), edge, kPadding)
{
}

std::unique_ptr<ElementView> imagesWidgetDataModel(const LabelModel &model, int i)
{
    const ImageGroup &images = model.image;
    // The index is tested first because it guards the read of imageCodes[i]. Callers must expect
    // null here.
    if (!images.isValidIndex(i) || images.imageCodes[i] == kImagePlaceholderPath)
        return nullptr;
    return std::make_unique<ImagesWidgetClass>(elementPictureFromFile(images.imageCodes[i]),
                                               images.updateImageSize[i]);
}

void registerImageElementView()
{
    registerElementViewBuilder(ElementKind::Image, &imagesWidgetDataModel);
}
