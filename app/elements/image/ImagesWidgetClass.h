// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "elements/image/PictureElementView.h"

#include <memory>

class LabelModel;

// Draws one image element: the picture of the file it names in a square box
// of edge updateImageSize with a 5-unit padding inside a 3-unit border. A
// file that is gone or holds no readable picture leaves the box empty.
class ImagesWidgetClass : public PictureElementView {
  public:
    static constexpr double kPadding = 5.0;

    ImagesWidgetClass(ElementPicture picture, double edge);
};

// The view of image element i, or nothing while it has no picture file
// ("demoImage").
std::unique_ptr<ElementView> imagesWidgetDataModel(const LabelModel &model, int i);

// Lets the label drawing draw the image elements (see registerElementKinds).
void registerImageElementView();
