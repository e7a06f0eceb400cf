// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QtGlobal>

#include <algorithm>
#include <compare>

// The printer's page geometry: 8 dots per millimetre, pages of at most
// 800 × 1080 dots, and the label limits, head widths and canvas scales that
// follow from them. Lengths in millimetres and in dots are distinct types,
// so that one is never passed for the other.
namespace print_geometry {

struct Millimetres {
    qint64 value = 0;
    friend constexpr auto operator<=>(Millimetres, Millimetres) = default;
};

struct Dots {
    qint64 value = 0;
    friend constexpr auto operator<=>(Dots, Dots) = default;
};

inline constexpr qint64 kDotsPerMillimetre = 8;

// The largest page the print road prints.
inline constexpr Dots kPageMaxWidth{800};
inline constexpr Dots kPageMaxHeight{1080};

constexpr Dots toDots(Millimetres length)
{
    return {length.value * kDotsPerMillimetre};
}

// The largest label that fits the page: 100 × 135 mm.
inline constexpr Millimetres kLabelMaxWidth{kPageMaxWidth.value / kDotsPerMillimetre};
inline constexpr Millimetres kLabelMaxHeight{kPageMaxHeight.value / kDotsPerMillimetre};

// The page a label of the given size prints on: its size in dots, capped
// at the page maximum.
constexpr Dots pageWidth(Millimetres labelWidth)
{
    return std::min(toDots(labelWidth), kPageMaxWidth);
}
constexpr Dots pageHeight(Millimetres labelHeight)
{
    return std::min(toDots(labelHeight), kPageMaxHeight);
}

// The head width that opening a printer model announces: its largest label
// width in dots.
constexpr Dots headWidth(Millimetres modelMaxWidth)
{
    return toDots(modelMaxWidth);
}

// Dots per canvas unit when a canvas `canvasWidth` units wide is printed as
// a label `labelWidth` wide (the capture is exactly label width × 8 dots).
constexpr double dotsPerCanvasUnit(Millimetres labelWidth, double canvasWidth)
{
    return canvasWidth > 0 ? static_cast<double>(toDots(labelWidth).value) / canvasWidth : 0.0;
}

} // namespace print_geometry
