// SPDX-License-Identifier: Apache-2.0
#include "documents/PrintPageSize.h"

#include <QtGlobal>

#include <algorithm>

// Works out print sizes in millimetres by scaling width and height together, so a page keeps its
// ratio when a cap cuts it down. modelCaps() supplies the limits that start() takes, while the
// turned variants use fixed caps of their own.
QString PrintPageSize::maxWidthText()
{
    return QString::number(kMaxWidth);
}

QString PrintPageSize::maxHeightText()
{
    return QString::number(kMaxHeight);
}

PrintPageSize PrintPageSize::modelCaps(std::optional<int> maxWidth, std::optional<int> maxHeight)
{
    PrintPageSize caps{kMaxWidth, kMaxHeight};
    // A missing, zero or negative limit is ignored: a model with 80 and 0 gives caps of 80 × 150.
    if (maxWidth && *maxWidth > 0)
        caps.width = std::min(caps.width, double(*maxWidth));
    if (maxHeight && *maxHeight > 0)
        caps.height = std::min(caps.height, double(*maxHeight));
    return caps;
}

PrintPageSize PrintPageSize::start(double width, double ratio, PrintPageSize caps)
{
    width = std::min(width, caps.width);
    double height = width * ratio;
    // For width 104, ratio 2 and caps 104 × 150, the height of 208 is cut to 150 and the width
    // becomes 75.
    if (height > caps.height) {
        height = caps.height;
        width = height / ratio;
    }
    return {width, height};
}

PrintPageSize PrintPageSize::turnedFromHeight(double height, double ratio)
{
    height = std::min(height, kMaxRotatedHeight);
    double width = height / ratio;
    if (width > kMaxRotatedWidth) {
        width = kMaxRotatedWidth;
        height = kMaxRotatedWidth * ratio;
    }
    return {width, height};
}

PrintPageSize PrintPageSize::turnedFromWidth(double width, double ratio)
{
    double height = width * ratio;
    if (height > kMaxRotatedHeight) {
        height = kMaxRotatedHeight;
        width = kMaxRotatedHeight / ratio;
    }
    // Tested after the height cut, which may not be enough: 120 at ratio 1.2 gives 112.5 × 135,
    // then 100 × 120.
    if (width > kMaxRotatedWidth) {
        width = kMaxRotatedWidth;
        height = kMaxRotatedWidth * ratio;
    }
    return {width, height};
}

bool PrintPageSize::exceedsModel(std::optional<int> maxWidth, std::optional<int> maxHeight) const
{
    // The cast drops fractions, so 80.9 still fits a limit of 80.
    return (maxWidth && qint64(width) > *maxWidth) || (maxHeight && qint64(height) > *maxHeight);
}
