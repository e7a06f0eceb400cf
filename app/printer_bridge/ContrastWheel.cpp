// SPDX-License-Identifier: Apache-2.0
#include "printer_bridge/ContrastWheel.h"

#include "shell/Theme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {
// Pixels the pointer may stray from the press before it counts as a drag; a move of exactly 4 is
// still a click.
constexpr int kDragThreshold = 4;
constexpr int kWheelStep = 120; // one notch of a mouse wheel
} // namespace

ContrastWheel::ContrastWheel(int count, QWidget *parent) : QWidget(parent), count_(count)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::OpenHandCursor);
}

// Takes any number and clamps it, so callers may step past either end. An unchanged value returns
// early, without a repaint or a signal.
void ContrastWheel::setValue(int value)
{
    value = std::clamp(value, 1, count_);
    if (value == value_)
        return;
    value_ = value;
    update();
    emit valueChanged(value_);
}

QSize ContrastWheel::sizeHint() const
{
    return {160, 5 * kRowHeight};
}

// The number drawn at height y. With a height of 150, y = 95 gives floor(35 / 30) = 1, the next
// number; y = 59 gives floor(-1 / 30) = -1, where plain truncation would give 0. The result can
// lie outside 1 to count_; setValue clamps it.
int ContrastWheel::valueAt(int y) const
{
    const int rowsFromMiddle =
        int(std::floor((y - height() / 2.0 + kRowHeight / 2.0) / kRowHeight));
    return value_ + rowsFromMiddle;
}

void ContrastWheel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double middle = height() / 2.0;
    const QRectF band(0, middle - kRowHeight / 2.0, width(), kRowHeight);
    QColor bandColour = Theme::brand;
    bandColour.setAlphaF(0.08f);
    painter.fillRect(band, bandColour);
    painter.setPen(QPen(Theme::brand, 1));
    painter.drawLine(band.topLeft(), band.topRight());
    painter.drawLine(band.bottomLeft(), band.bottomRight());

    // During a drag the numbers follow the pointer between whole rows.
    const int shownValue = value_;
    const double shift = dragOffset_ % kRowHeight;
    // Two rows more than fit in each half, so rows cut by the edge or shifted by a drag are still
    // drawn.
    const int rowsEachSide = height() / (2 * kRowHeight) + 2;
    for (int row = -rowsEachSide; row <= rowsEachSide; ++row) {
        const int number = shownValue + row;
        if (number < 1 || number > count_)
            continue;
        const double centre = middle + row * kRowHeight - shift;
        const double distance = std::abs(centre - middle) / (height() / 2.0);
        // Between two rows no number is highlighted.
        const bool chosen = row == 0 && shift == 0;
        QColor colour = chosen ? Theme::brand : Theme::text;
        // Numbers fade from opaque in the middle to 0.3 at the edge, and never below 0.15.
        colour.setAlphaF(float(std::clamp(1.0 - 0.7 * distance, 0.15, 1.0)));
        painter.setPen(colour);
        painter.setFont(Theme::font(chosen ? 20 : 16, chosen ? QFont::DemiBold : QFont::Normal));
        painter.drawText(QRectF(0, centre - kRowHeight / 2.0, width(), kRowHeight), Qt::AlignCenter,
                         QString::number(number));
    }
}

void ContrastWheel::wheelEvent(QWheelEvent *event)
{
    // Fine-grained wheels send parts of a notch, so the rest is carried over: three turns of 50
    // make one step and leave 30.
    wheelRemainder_ += event->angleDelta().y();
    const int steps = wheelRemainder_ / kWheelStep;
    wheelRemainder_ -= steps * kWheelStep;
    setValue(value_ - steps);
    event->accept();
}

void ContrastWheel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressY_ = int(event->position().y());
    pressValue_ = value_;
    dragOffset_ = 0;
    dragged_ = false;
    setCursor(Qt::ClosedHandCursor);
}

void ContrastWheel::mouseMoveEvent(QMouseEvent *event)
{
    // Moves with another button held have no recorded press and are ignored.
    if (!pressY_)
        return;
    // Measured from the press, not from the last move, so rounding does not add up.
    const int moved = *pressY_ - int(event->position().y());
    dragged_ = dragged_ || std::abs(moved) > kDragThreshold;
    if (!dragged_)
        return;
    // Whole rows moved change the value; the rest shows as an offset.
    const int target = std::clamp(pressValue_ + moved / kRowHeight, 1, count_);
    // At either end the offset is dropped, so the numbers cannot slide past 1 or count_.
    const bool atEnd = (target == 1 && moved < 0) || (target == count_ && moved > 0);
    // From 10, a move of 70 pixels up gives the value 12 and an offset of 10.
    dragOffset_ = atEnd ? 0 : moved % kRowHeight;
    setValue(target);
    // setValue repaints only for a new value, but the offset may have changed alone.
    update();
}

void ContrastWheel::mouseReleaseEvent(QMouseEvent *event)
{
    if (!pressY_ || event->button() != Qt::LeftButton)
        return;
    // An offset of 15 goes on to the next row, 14 falls back.
    if (dragged_) {
        // Rest on the nearer row.
        const int extra =
            dragOffset_ * 2 >= kRowHeight ? 1 : (dragOffset_ * 2 <= -kRowHeight ? -1 : 0);
        dragOffset_ = 0;
        setValue(value_ + extra);
    } else {
        setValue(valueAt(int(event->position().y())));
    }
    pressY_.reset();
    dragOffset_ = 0;
    setCursor(Qt::OpenHandCursor);
    update();
}

void ContrastWheel::keyPressEvent(QKeyEvent *event)
{
    // As many whole rows as fit, at least one so that the page keys still move a very low wheel.
    const int page = std::max(1, height() / kRowHeight);
    switch (event->key()) {
    case Qt::Key_Up:
        setValue(value_ - 1);
        break;
    case Qt::Key_Down:
        setValue(value_ + 1);
        break;
    case Qt::Key_PageUp:
        setValue(value_ - page);
        break;
    case Qt::Key_PageDown:
        setValue(value_ + page);
        break;
    case Qt::Key_Home:
        setValue(1);
        break;
    case Qt::Key_End:
        setValue(count_);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}
