// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QtGlobal>

#include <algorithm>
#include <optional>

// The size fields' caps of image and PDF print, in millimetres; a page turned
// a quarter has caps of its own.
namespace paper_size {

inline constexpr double kMaxWidth = 104;
inline constexpr double kMaxHeight = 150;
inline constexpr double kMaxRotatedWidth = 100;
inline constexpr double kMaxRotatedHeight = 135;

struct Fitted {
    double width;
    double height;
};

// A height typed for a turned page, with the width that keeps the ratio
// (height / width), both brought within the turned caps.
inline Fitted fitRotatedHeight(double height, double ratio)
{
    height = std::min(height, kMaxRotatedHeight);
    double width = height / ratio;
    if (width > kMaxRotatedWidth) {
        width = kMaxRotatedWidth;
        height = kMaxRotatedWidth * ratio;
    }
    return {width, height};
}

// The caps of a first size: the size fields' caps, narrowed to the largest
// label the chosen printer model takes (no model: the fields' caps alone).
struct Caps {
    double width;
    double height;
};
inline Caps modelCaps(std::optional<int> maxWidth, std::optional<int> maxHeight)
{
    Caps caps{kMaxWidth, kMaxHeight};
    if (maxWidth && *maxWidth > 0)
        caps.width = std::min(caps.width, double(*maxWidth));
    if (maxHeight && *maxHeight > 0)
        caps.height = std::min(caps.height, double(*maxHeight));
    return caps;
}

// A first size of the given shape (ratio = height / width): `width` wide at
// most, then narrowed until both sides are within `caps`.
inline Fitted fitStart(double width, double ratio, Caps caps)
{
    width = std::min(width, caps.width);
    double height = width * ratio;
    if (height > caps.height) {
        height = caps.height;
        width = height / ratio;
    }
    return {width, height};
}

// Whether a print size (whole millimetres, as printed) is larger than the
// model takes; a model without limits takes anything.
inline bool exceedsModel(double width, double height, std::optional<int> maxWidth,
                         std::optional<int> maxHeight)
{
    return (maxWidth && qint64(width) > *maxWidth) || (maxHeight && qint64(height) > *maxHeight);
}

} // namespace paper_size
