// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QTransform>

#include <optional>

// What the label is being drawn for, as the element views see it while they
// paint. Symbols read it to look on screen as they print.
struct LabelPaintTarget {
    // Set for the canvas on screen: the printer's dots per canvas unit, and
    // the painter's transform from canvas units to the screen. Without it the
    // painter's device is the printed picture itself.
    std::optional<double> printDotsPerUnit;
    QTransform canvasToDevice;
    // A picture that is printed or kept as a thumbnail, never looked at while
    // editing: an element that cannot print shows only why.
    bool picture = false;
};

// The target of the drawing in progress on this thread; outside any drawing
// the device is taken for the print, and it is not a picture.
const LabelPaintTarget &labelPaintTarget();

// Sets the target of the drawings made within its lifetime.
class ScopedLabelPaintTarget {
  public:
    explicit ScopedLabelPaintTarget(const LabelPaintTarget &target);
    ~ScopedLabelPaintTarget();
    ScopedLabelPaintTarget(const ScopedLabelPaintTarget &) = delete;
    ScopedLabelPaintTarget &operator=(const ScopedLabelPaintTarget &) = delete;

  private:
    LabelPaintTarget previous_;
};
