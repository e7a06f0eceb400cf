// SPDX-License-Identifier: Apache-2.0
#include "elements/symbols/ModulePlacement.h"

#include "label/LabelPaintTarget.h"

#include <cmath>

namespace {

// Finds where the modules of a symbol fall on whole device pixels. deviceAxes reduces a transform
// to a scale and an offset per axis, printAxes does so for the printer's dots, and placeModules
// uses one such axis to snap a run of modules. The tolerance absorbs floating-point noise in the
// zero tests and in the rounding down.
constexpr double kTolerance = 1e-9;

bool isZero(double value)
{
    return std::abs(value) < kTolerance;
}

} // namespace

std::optional<DeviceAxes> deviceAxes(const QTransform &transform)
{
    // Under a projection the scale changes from point to point, so no single scale and offset
    // fits.
    if (transform.type() == QTransform::TxProject)
        return std::nullopt;
    if (isZero(transform.m12()) && isZero(transform.m21()))
        return DeviceAxes{{transform.m11(), transform.dx()}, {transform.m22(), transform.dy()}};
    // A quarter turn: logical x runs along the device's y and the reverse.
    if (isZero(transform.m11()) && isZero(transform.m22()))
        return DeviceAxes{{transform.m12(), transform.dy()}, {transform.m21(), transform.dx()}};
    return std::nullopt;
}

std::optional<DeviceAxes> printAxes(const QTransform &painterTransform)
{
    const LabelPaintTarget &target = labelPaintTarget();
    if (!target.printDotsPerUnit)
        return deviceAxes(painterTransform);
    bool invertible = false;
    const QTransform deviceToCanvas = target.canvasToDevice.inverted(&invertible);
    if (!invertible)
        return std::nullopt;
    const double dots = *target.printDotsPerUnit;
    // QTransform products apply from left to right: element to device, device back to canvas
    // units, then units to dots.
    return deviceAxes(painterTransform * deviceToCanvas * QTransform::fromScale(dots, dots));
}

int wholePixelsPerModule(double length, double count, double scale)
{
    if (count <= 0 || length <= 0)
        return 0;
    // The tolerance keeps a quotient such as 2.9999999999999996 at 3 pixels instead of 2. The sign
    // of the scale does not matter, so mirrored axes count alike.
    return int(std::floor(length / count * std::abs(scale) + kTolerance));
}

ModuleRun placeModules(double start, double length, double count, std::optional<DeviceAxis> axis)
{
    if (count <= 0 || length <= 0)
        return {start, 0.0};
    const double module = length / count;
    if (!axis || isZero(axis->scale))
        return {start, module};
    const double scale = std::abs(axis->scale);
    const int pixels = wholePixelsPerModule(length, count, scale);
    if (pixels < 1)
        return {start, module};
    // 30 modules on a length of 100 at scale 2 have 6.67 pixels each and get 6, or 3 units. They
    // take 90 units, so the run starts 5 units in.
    const double snapped = pixels / scale;
    const double centred = start + (length - snapped * count) / 2;
    // The edge is rounded in device pixels and mapped back with the signed scale, which moves the
    // run by at most half a pixel.
    const double deviceEdge = std::round(axis->scale * centred + axis->offset);
    return {(deviceEdge - axis->offset) / axis->scale, snapped};
}
