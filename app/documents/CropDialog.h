// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "shell/RoundedDialog.h"

#include <QImage>

class ImageCropView;
class QPushButton;

// The crop dialog: a white rounded box with the crop rectangle over the
// picture (600 × 700) and Cancel and OK under it. A click outside does not
// close it. Accepted: croppedImage() is the chosen part.
class CropDialog : public RoundedDialog {
    Q_OBJECT
  public:
    CropDialog(const QImage &image, QWidget *parent = nullptr);

    ImageCropView *cropView() const { return view_; }
    QImage croppedImage() const;

  private:
    ImageCropView *view_;
};
