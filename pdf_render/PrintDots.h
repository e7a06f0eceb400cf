// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>

// A page rendered for print reduced to the printer's dots where it was
// rendered, so that one byte per dot leaves the helper instead of four per
// pixel: `rendered` (premultiplied ARGB) lies at `at` in a white canvas of
// `canvas` pixels; each dot of the result (QImage::Format_Grayscale8,
// canvas ÷ factor) is the printer library's grey of the darkest value of
// each channel within its factor × factor block. A line thinner than a dot
// still darkens the dot it crosses instead of fading into a grey that the
// threshold drops. Null when the result cannot be allocated.
QImage darkestGreyDots(const QImage &rendered, const QPoint &at, const QSize &canvas, int factor);
