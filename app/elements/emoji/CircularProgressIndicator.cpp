// SPDX-License-Identifier: Apache-2.0
#include "elements/emoji/CircularProgressIndicator.h"

#include <QColor>
#include <QPainter>
#include <QPen>

namespace {

// Draws a three-quarter ring that turns in steps: while the widget is shown, a timer advances the
// shared angle and asks for a repaint, and the paint handler draws the arc from that angle.
const QColor kArcColour(0x21, 0x96, 0xF3);
constexpr int kStepDegrees = 30;

} // namespace

CircularProgressIndicator::CircularProgressIndicator(QWidget *parent) : QWidget(parent)
{
    setFixedSize(sizeHint());
    timer_.setInterval(80);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // Twelve steps of 30 degrees make a turn, at 80 ms each just under a second; after 330 the
        // angle wraps to 0.
        angle_ = (angle_ + kStepDegrees) % 360;
        update();
    });
}

void CircularProgressIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(kArcColour, 4);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    const QRectF circle = QRectF(rect()).adjusted(4, 4, -4, -4);
    // Qt counts arcs in sixteenths of a degree, anticlockwise.
    painter.drawArc(circle, -angle_ * 16, 270 * 16);
}

void CircularProgressIndicator::showEvent(QShowEvent *event)
{
    timer_.start();
    QWidget::showEvent(event);
}

void CircularProgressIndicator::hideEvent(QHideEvent *event)
{
    timer_.stop();
    QWidget::hideEvent(event);
}
