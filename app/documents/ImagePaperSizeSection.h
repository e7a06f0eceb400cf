// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "documents/PaperSizeSection.h"

class DImageProvider;

// The settings column of image printing, bound to DImageProvider, with the
// Dither switch.
class ImagePaperSizeSection : public PaperSizeSection {
    Q_OBJECT
  public:
    ImagePaperSizeSection(DImageProvider &provider, std::function<void()> onPrint,
                          QWidget *parent = nullptr);
};
