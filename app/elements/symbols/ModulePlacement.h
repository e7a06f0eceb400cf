// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QTransform>

#include <optional>

// How one axis of the painter's coordinates lands on the device:
// device = scale × logical + offset.
struct DeviceAxis {
    double scale = 1.0;
    double offset = 0.0;
};

// The device axes of the painter's logical x and y, when its transform only
// scales, moves and turns by quarter turns; nothing otherwise.
struct DeviceAxes {
    DeviceAxis x;
    DeviceAxis y;
};
std::optional<DeviceAxes> deviceAxes(const QTransform &transform);

// The axes of the printer's dots for a painter whose transform maps an
// element's box to the device: the device's own axes, unless the drawing in
// progress is the canvas on screen (see LabelPaintTarget), whose symbols are
// placed on the dots they will print on and then shown at the screen's scale.
std::optional<DeviceAxes> printAxes(const QTransform &painterTransform);

// Where the modules of a symbol lie along one axis.
struct ModuleRun {
    double start = 0.0;  // logical position of the first module's edge
    double module = 0.0; // logical width of one module
};

// How many whole device pixels each of `count` modules gets when they share
// `length` logical units at `scale` pixels per unit; 0 when less than one.
int wholePixelsPerModule(double length, double count, double scale);

// Places `count` modules along [start, start + length]. Where the device
// gives a module at least one pixel (a label rendered at the printer's
// resolution), each module becomes the most whole pixels that fit and the
// first edge falls on a pixel edge, so every bar and space prints as the
// same number of dots; the symbol then is narrower than the length and
// centred in it. Otherwise the modules fill the length exactly.
ModuleRun placeModules(double start, double length, double count, std::optional<DeviceAxis> axis);
