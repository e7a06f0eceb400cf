// SPDX-License-Identifier: Apache-2.0
#include "shell/RoundedDialog.h"

#include "shell/Theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>

// Paints a white box with a border and cuts the window to the same rounded outline. The mask
// depends on the size, so resizeEvent() rebuilds it each time, with the radius that paintEvent()
// uses.
RoundedDialog::RoundedDialog(QWidget *parent, Qt::WindowFlags flags, int radius)
    : QDialog(parent, flags | Qt::FramelessWindowHint), radius_(radius)
{
}

void RoundedDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Theme::fieldBorder, 1));
    painter.setBrush(Qt::white);
    // A pen 1 wide is centred on its path; the half-pixel inset keeps the whole line inside, from
    // 0.5 to 99.5 at a width of 100.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
}

void RoundedDialog::resizeEvent(QResizeEvent *event)
{
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()), radius_, radius_);
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
    QDialog::resizeEvent(event);
}
