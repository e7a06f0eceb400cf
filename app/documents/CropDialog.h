// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "shell/RoundedDialog.h"

#include <QFuture>
#include <QImage>

#include <functional>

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

// Opens the crop dialog over `context` once `image` is decoded; OK hands the
// chosen part to `save`, and a failed save shows the "crop cannot be saved"
// toast. A picture that cannot be had is written to the debug log.
void openCropDialog(QWidget *context, QFuture<QImage> image,
                    std::function<QFuture<void>(const QImage &cropped)> save);
