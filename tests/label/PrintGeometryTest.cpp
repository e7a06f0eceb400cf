// SPDX-License-Identifier: Apache-2.0
#include "printer_bridge/PrintGeometry.h"
#include "label/LabelSizeRules.h"

#include <gtest/gtest.h>

namespace {

using namespace print_geometry;

// Pins the conversion between millimetres and dots at 8 dots per millimetre, so 100 mm are 800
// dots and 135 mm are 1080. Page sizes stop at those maxima, while the head width follows the
// model without a cap. The canvas scale is derived from the same label width in dots.
TEST(PrintGeometry, theLabelLimitsAreThePageMaximumInMillimetres)
{
    EXPECT_EQ(kPageMaxWidth, Dots{800});
    EXPECT_EQ(kPageMaxHeight, Dots{1080});
    EXPECT_EQ(kLabelMaxWidth, Millimetres{100});
    EXPECT_EQ(kLabelMaxHeight, Millimetres{135});
    EXPECT_EQ(kPrintableLimits.maxWidthMm, 100);
    EXPECT_EQ(kPrintableLimits.maxHeightMm, 135);
    EXPECT_EQ(toDots(kLabelMaxWidth), kPageMaxWidth);
    EXPECT_EQ(toDots(kLabelMaxHeight), kPageMaxHeight);
}

TEST(PrintGeometry, pagesAreEightDotsPerMillimetreUpToThePageMaximum)
{
    struct Case {
        qint64 millimetres;
        qint64 width;
        qint64 height;
    };
    // 101 mm are 808 dots: over the width limit of 800 but within the height limit of 1080. 200 mm
    // would be 1600, so both are capped.
    const Case cases[] = {{1, 8, 8},       {50, 400, 400},   {100, 800, 800},
                          {101, 800, 808}, {135, 800, 1080}, {200, 800, 1080}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.millimetres);
        EXPECT_EQ(pageWidth({c.millimetres}), Dots{c.width});
        EXPECT_EQ(pageHeight({c.millimetres}), Dots{c.height});
    }
}

TEST(PrintGeometry, theHeadWidthIsTheModelsMaximumWidthInDots)
{
    EXPECT_EQ(headWidth({48}), Dots{384});
    EXPECT_EQ(headWidth({100}), Dots{800});
    // Not capped: the head width is the model's, not the page's.
    EXPECT_EQ(headWidth({110}), Dots{880});
}

TEST(PrintGeometry, aCanvasPrintsAtTheLabelsWidthInDots)
{
    EXPECT_DOUBLE_EQ(dotsPerCanvasUnit({50}, 700.0), 400.0 / 700.0);
    EXPECT_DOUBLE_EQ(dotsPerCanvasUnit({100}, 900.0), 800.0 / 900.0);
    // A canvas without width gives a scale of 0 instead of a division by zero.
    EXPECT_EQ(dotsPerCanvasUnit({50}, 0.0), 0.0);
}

} // namespace
