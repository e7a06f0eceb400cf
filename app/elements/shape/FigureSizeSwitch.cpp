// SPDX-License-Identifier: Apache-2.0
#include "elements/shape/FigureSizeSwitch.h"

#include <QColor>
#include <QPainter>

namespace {

// Paints a two-state switch as a rounded track with a white knob, at the left when off and at the
// right when on. QAbstractButton handles the clicks and holds the checked state, which paintEvent
// only reads.
constexpr double kKnob = 24.0;
constexpr double kKnobInset = 3.0;

} // namespace

FigureSizeSwitch::FigureSizeSwitch(QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setFixedSize(60, 30);
    setCursor(Qt::PointingHandCursor);
}

void FigureSizeSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(isChecked() ? kOnColour : kOffColour));
    const QRectF track = rect();
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // On a track 60 wide the knob starts at 60 - 3 - 24 = 33 when on and at 3 when off, leaving
    // the same gap of 3 at either end.
    const double x = isChecked() ? track.width() - kKnobInset - kKnob : kKnobInset;
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, (track.height() - kKnob) / 2, kKnob, kKnob));
}
