// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <algorithm>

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

} // namespace paper_size
