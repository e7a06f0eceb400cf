// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QImage>
#include <QWidget>

class QMovie;

// The preview of image printing: a tinted area 700 high with the picture
// fitted into a 700 × 800 box and turned clockwise by the rotation about its
// centre (for display only); the loading picture while the picture is
// measured, a message when it cannot be shown.
class ImagePreviewArea : public QWidget {
    Q_OBJECT
  public:
    explicit ImagePreviewArea(QWidget *parent = nullptr);

    void showLoading();
    void showImage(const QImage &image, int rotation);
    void showMessage(const QString &message);

    int rotation() const { return rotation_; }
    QImage image() const { return image_; }
    bool isLoading() const { return loading_; }

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    QMovie *spinner_;
    QImage image_;
    QString message_;
    int rotation_ = 0;
    bool loading_ = true;
};
