// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "elements/image/PictureElementView.h"

#include <memory>

class LabelModel;

// Draws one icon element: the picture decoded from its bytes in a square box
// of edge updatedEmojiWidth inside a 3-unit border. Bytes that cannot be
// decoded leave the box empty.
class EmojiWidgetClass : public PictureElementView {
  public:
    EmojiWidgetClass(ElementPicture picture, double edge);
};

// The view of icon element i.
std::unique_ptr<ElementView> emojiWidgetDataModel(const LabelModel &model, int i);

// Lets the label drawing draw the icon elements (see registerElementKinds).
void registerEmojiElementView();
