// SPDX-License-Identifier: Apache-2.0
#include "label/LabelSizeRules.h"

namespace {

// Turns the two typed texts into a label size or refuses both together. Spaces around a number are
// dropped, so " 40 " reads as 40, while "", "4.5" and "12a" give nothing.
std::optional<int> wholeNumber(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

std::optional<QSize> parseLabelSize(const QString &widthText, const QString &heightText,
                                    LabelSizeLimits limits)
{
    const std::optional<int> width = wholeNumber(widthText);
    const std::optional<int> height = wholeNumber(heightText);
    if (!width || !height)
        return std::nullopt;
    // The limits themselves are accepted: with a maximum width of 100, 100 passes and 101 is
    // refused.
    if (*width <= 0 || *height <= 0 || *width > limits.maxWidthMm || *height > limits.maxHeightMm)
        return std::nullopt;
    return QSize(*width, *height);
}
