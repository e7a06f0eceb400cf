// SPDX-License-Identifier: Apache-2.0
#include "documents/ImageCropView.h"

#include "shell/Theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {
// Shows a picture scaled to fit the widget and lets the user drag a crop rectangle over it by its
// corners or its body. The crop is kept in picture pixels; onScreen() converts it for painting and
// hit-testing, and toPicture() converts the mouse back, so resizing the widget leaves the crop
// unchanged. A press records the grip, the mouse position and the crop, each move works from that
// record, and the release ends the drag.
constexpr double kHandleReach = 18; // widget pixels around a corner that grab it
constexpr double kHandleLength = 22;
constexpr double kHandleThickness = 4;
} // namespace

// The crop starts as the whole picture. It is read from image_, so image_ must be declared before
// crop_.
ImageCropView::ImageCropView(QImage image, QWidget *parent)
    : QWidget(parent), image_(std::move(image)), crop_(image_.rect())
{
    // Without tracking, moves arrive only while a button is held, and the hover cursor would not
    // change.
    setMouseTracking(true);
    setMinimumSize(200, 200);
}

int ImageCropView::minWidth() const
{
    // A picture narrower than kMinSide has its full width as the minimum, which keeps the bounds
    // of the clamps in order.
    return std::min(kMinSide, image_.width());
}

int ImageCropView::minHeight() const
{
    return std::min(kMinSide, image_.height());
}

void ImageCropView::setCropRect(const QRect &rect)
{
    // The size is limited before the position, because the furthest allowed left and top depend on
    // the final size. In a picture 400 wide, a rectangle 400 wide can only sit at left 0.
    QRect r = rect.normalized();
    r.setWidth(std::clamp(r.width(), minWidth(), image_.width()));
    r.setHeight(std::clamp(r.height(), minHeight(), image_.height()));
    r.moveLeft(std::clamp(r.left(), 0, image_.width() - r.width()));
    r.moveTop(std::clamp(r.top(), 0, image_.height() - r.height()));
    crop_ = r;
    update();
}

double ImageCropView::scale() const
{
    // A null picture has no size to divide by.
    if (image_.isNull())
        return 1;
    return std::min(double(width()) / image_.width(), double(height()) / image_.height());
}

QRectF ImageCropView::pictureArea() const
{
    // A 400x200 picture in an 800x600 widget has scale min(2, 3) = 2, is drawn 800x400 and starts
    // at (0, 100).
    const QSizeF size = QSizeF(image_.size()) * scale();
    return QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

QRectF ImageCropView::onScreen(const QRect &rect) const
{
    const QRectF area = pictureArea();
    const double s = scale();
    return QRectF(area.topLeft() + QPointF(rect.x() * s, rect.y() * s),
                  QSizeF(rect.width() * s, rect.height() * s));
}

QPointF ImageCropView::toPicture(const QPointF &point) const
{
    // The reverse of onScreen(). A point beside the picture gives coordinates outside it, so the
    // result needs limiting before use.
    return (point - pictureArea().topLeft()) / scale();
}

ImageCropView::Grip ImageCropView::gripAt(const QPointF &point) const
{
    // Corners are tested before the body, since their grab squares reach into it. On a small crop
    // where the squares overlap, the first match wins, beginning with the top left.
    const QRectF r = onScreen(crop_);
    const auto near = [&point](const QPointF &corner) {
        return std::abs(point.x() - corner.x()) <= kHandleReach &&
               std::abs(point.y() - corner.y()) <= kHandleReach;
    };
    if (near(r.topLeft()))
        return Grip::TopLeft;
    if (near(r.topRight()))
        return Grip::TopRight;
    if (near(r.bottomLeft()))
        return Grip::BottomLeft;
    if (near(r.bottomRight()))
        return Grip::BottomRight;
    return r.contains(point) ? Grip::Move : Grip::None;
}

void ImageCropView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF area = pictureArea();
    painter.drawImage(area, image_);
    const QRectF r = onScreen(crop_);

    QPainterPath outside;
    outside.addRect(area);
    QPainterPath inside;
    inside.addRect(r);
    // Only the area outside the crop is darkened.
    painter.fillPath(outside.subtracted(inside), QColor(0, 0, 0, 140));

    QPen line(Theme::brand, 1);
    painter.setPen(line);
    for (int i = 1; i < 3; ++i) {
        // Lines at one and two thirds, so a crop drawn 300 wide has them 100 and 200 from its
        // left.
        const double x = r.left() + r.width() * i / 3;
        const double y = r.top() + r.height() * i / 3;
        painter.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        painter.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
    painter.setPen(QPen(Theme::brand, 2));
    painter.drawRect(r);

    // L-shaped handles on the four corners.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::brand);
    const double t = kHandleThickness;
    // Arms are at most half a side long, so those of neighbouring corners do not overlap on a
    // small crop.
    const double l = std::min({kHandleLength, r.width() / 2, r.height() / 2});
    // Each arm lies inside the rectangle along its edge; (sx, sy) point inwards.
    const auto handle = [&](QPointF c, double sx, double sy) {
        // For inward directions of -1 the second point lies left of or above the corner;
        // normalized() turns that into a rectangle of positive size.
        painter.drawRect(QRectF(c, QPointF(c.x() + sx * l, c.y() + sy * t)).normalized());
        painter.drawRect(QRectF(c, QPointF(c.x() + sx * t, c.y() + sy * l)).normalized());
    };
    handle(r.topLeft(), 1, 1);
    handle(r.topRight(), -1, 1);
    handle(r.bottomLeft(), 1, -1);
    handle(r.bottomRight(), -1, -1);
}

void ImageCropView::mousePressEvent(QMouseEvent *event)
{
    grip_ = gripAt(event->position());
    pressPicture_ = toPicture(event->position());
    pressCrop_ = crop_;
}

void ImageCropView::mouseMoveEvent(QMouseEvent *event)
{
    // With no drag under way, a move only updates the cursor. The last choice covers the top right
    // and bottom left corners.
    if (grip_ == Grip::None) {
        const Grip hover = gripAt(event->position());
        setCursor(hover == Grip::Move                                    ? Qt::SizeAllCursor
                  : hover == Grip::TopLeft || hover == Grip::BottomRight ? Qt::SizeFDiagCursor
                  : hover == Grip::None                                  ? Qt::ArrowCursor
                                                                         : Qt::SizeBDiagCursor);
        return;
    }
    // The offset is taken from the press, not from the previous move, so rounding errors do not
    // add up and the crop follows the mouse back exactly.
    const QPointF delta = toPicture(event->position()) - pressPicture_;
    const int dx = int(std::lround(delta.x()));
    const int dy = int(std::lround(delta.y()));
    QRect r = pressCrop_;
    const int w = image_.width();
    const int h = image_.height();
    switch (grip_) {
    case Grip::Move:
        r.moveTo(std::clamp(r.left() + dx, 0, w - r.width()),
                 std::clamp(r.top() + dy, 0, h - r.height()));
        break;
    case Grip::TopLeft:
        // QRect::right() is left + width - 1, hence the + 1. With right at 199 and a minimum of
        // 50, left stops at 150, which leaves pixels 150 to 199. The opposite edge stays put.
        r.setLeft(std::clamp(r.left() + dx, 0, r.right() + 1 - minWidth()));
        r.setTop(std::clamp(r.top() + dy, 0, r.bottom() + 1 - minHeight()));
        break;
    case Grip::TopRight:
        // The same limit from the other side: with left at 100 and a minimum of 50, right cannot
        // go below 149, nor beyond the picture's last column, w - 1.
        r.setRight(std::clamp(r.right() + dx, r.left() + minWidth() - 1, w - 1));
        r.setTop(std::clamp(r.top() + dy, 0, r.bottom() + 1 - minHeight()));
        break;
    case Grip::BottomLeft:
        r.setLeft(std::clamp(r.left() + dx, 0, r.right() + 1 - minWidth()));
        r.setBottom(std::clamp(r.bottom() + dy, r.top() + minHeight() - 1, h - 1));
        break;
    case Grip::BottomRight:
        r.setRight(std::clamp(r.right() + dx, r.left() + minWidth() - 1, w - 1));
        r.setBottom(std::clamp(r.bottom() + dy, r.top() + minHeight() - 1, h - 1));
        break;
    case Grip::None:
        break;
    }
    crop_ = r;
    update();
}

void ImageCropView::mouseReleaseEvent(QMouseEvent *)
{
    // Later moves only change the cursor again; the crop keeps its last position.
    grip_ = Grip::None;
}
