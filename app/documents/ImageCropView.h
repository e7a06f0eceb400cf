// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

#include <optional>

// An interactive crop rectangle over a picture: the picture fitted into the
// widget, the area outside the rectangle darkened, a rule-of-thirds grid and
// corner handles in the brand colour. Dragging a corner resizes, dragging
// inside moves. The rectangle is kept in picture pixels, inside the picture
// and at least kMinSide pixels on each side (the whole side of a smaller
// picture).
class ImageCropView : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kMinSide = 100;

    explicit ImageCropView(QImage image, QWidget *parent = nullptr);

    QRect cropRect() const { return crop_; }
    // Clamped to the picture and the minimum size.
    void setCropRect(const QRect &rect);
    QImage croppedImage() const { return image_.copy(crop_); }

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

  private:
    enum class Grip { None, Move, TopLeft, TopRight, BottomLeft, BottomRight };

    QRectF pictureArea() const; // where the picture is drawn
    double scale() const;       // widget pixels per picture pixel
    QRectF onScreen(const QRect &rect) const;
    QPointF toPicture(const QPointF &point) const;
    Grip gripAt(const QPointF &point) const;
    int minWidth() const;
    int minHeight() const;

    QImage image_;
    QRect crop_;
    Grip grip_ = Grip::None;
    QPointF pressPicture_;
    QRect pressCrop_;
};
