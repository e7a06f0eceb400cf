// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "printer_bridge/PrintGeometry.h"

#include <QSize>
#include <QString>

#include <optional>

// The largest label, in millimetres, that label setup accepts.
struct LabelSizeLimits {
    int maxWidthMm = 0;
    int maxHeightMm = 0;
};

// What the print road prints at most (100 × 135 mm). These limits apply when
// no printer model has been chosen or the chosen model gives no maximum.
inline constexpr LabelSizeLimits kPrintableLimits{
    static_cast<int>(print_geometry::kLabelMaxWidth.value),
    static_cast<int>(print_geometry::kLabelMaxHeight.value)};

// Reads the entries of the label setup dialog: both whole numbers, above 0
// and within the limits. Nothing when the entries are refused.
std::optional<QSize> parseLabelSize(const QString &widthText, const QString &heightText,
                                    LabelSizeLimits limits);
