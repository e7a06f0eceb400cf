// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QAbstractButton>
#include <QColor>

// The on/off switch of the shape panel: a 60 × 30 rounded track, dark blue
// when on and dark grey when off, with a white 24 × 24 knob at the right end
// when on and at the left end when off.
class FigureSizeSwitch : public QAbstractButton {
    Q_OBJECT
  public:
    static constexpr QRgb kOnColour = 0xFF004368;
    static constexpr QRgb kOffColour = 0xFF323130;

    explicit FigureSizeSwitch(QWidget *parent = nullptr);

    QSize sizeHint() const override { return {60, 30}; }

  protected:
    void paintEvent(QPaintEvent *event) override;
};
