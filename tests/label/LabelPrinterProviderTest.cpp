// SPDX-License-Identifier: Apache-2.0
#include "label/LabelPrinterProvider.h"
#include "composition/ElementKindRegistration.h"
#include "label/CanvasGeometry.h"
#include "support/GuiApplication.h"
#include "support/LabelModelFixtures.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// A label size and zoom with the canvas expected for them. The height is 700 × zoom and the width
// follows the proportions; if that passes 900 × zoom, the width is held there and the height
// follows instead.
struct CanvasCase {
    int widthMm;
    int heightMm;
    double zoom;
    QSizeF canvas;
};

class CanvasSize : public testing::TestWithParam<CanvasCase> {};

TEST_P(CanvasSize, followsTheLabelsProportionsWithinTheWidthLimit)
{
    const CanvasCase &c = GetParam();
    const QSizeF size = canvasSizeFor(c.widthMm, c.heightMm, c.zoom);
    EXPECT_DOUBLE_EQ(size.width(), c.canvas.width());
    EXPECT_DOUBLE_EQ(size.height(), c.canvas.height());
}

// 50 × 80 mm gives 700 × 50 / 80 = 437.5 wide. 90 × 70 mm meets both limits exactly. 40 × 30 mm
// would be 933 wide, so it becomes 900 × 675. A zero or negative side gives an empty canvas.
INSTANTIATE_TEST_SUITE_P(
    LabelCanvas, CanvasSize,
    testing::Values(CanvasCase{50, 50, 1.0, {700, 700}}, CanvasCase{50, 50, 2.0, {1400, 1400}},
                    CanvasCase{50, 80, 1.0, {437.5, 700}}, CanvasCase{90, 70, 1.0, {900, 700}},
                    // Wider than 9:7: 900 × zoom wide, proportions kept.
                    CanvasCase{100, 30, 1.0, {900, 270}}, CanvasCase{40, 30, 1.0, {900, 675}},
                    CanvasCase{60, 40, 2.0, {1800, 1200}}, CanvasCase{0, 30, 1.0, {0, 0}},
                    CanvasCase{30, -4, 1.0, {0, 0}}));

// Gives each test its own model and printer provider and counts the change notices from the moment
// the fixture is ready.
class LabelPrinter : public testing::Test {
  protected:
    LabelPrinter()
    {
        ensureGuiApplication();
        registerElementKinds();
        QObject::connect(&printer, &ObservableState::changed, [this] { ++notifications; });
    }

    // Sets the size without the checks of applyLabelSize. It sends no notice, which the exact
    // counts in the tests below rely on.
    void openLabel(int widthMm, int heightMm)
    {
        printer.labelWidth = widthMm;
        printer.labelHeight = heightMm;
        printer.calculateLabelDimensions(widthMm, heightMm);
    }

    // Must stay above the printer, which works on this very object: members are built in the order
    // of declaration and destroyed in reverse.
    LabelModel model;
    LabelPrinterProvider printer{model};
    int notifications = 0;
};

// Ten plain additions of 0.1 to 1.0 end slightly above 2.0 in binary doubles, so these exact
// comparisons fail if rounding errors are allowed to build up in the zoom.
TEST_F(LabelPrinter, tenZoomStepsReachExactlyTwoAndTenBackExactlyOne)
{
    openLabel(50, 50);
    // The eleventh press meets the upper limit and must leave the zoom at 2.0.
    for (int press = 0; press < 11; ++press)
        printer.increment(50, 50);
    EXPECT_EQ(printer.zoomLevel, 2.0);
    EXPECT_EQ(printer.canvasWidth, 1400.0);
    for (int press = 0; press < 10; ++press)
        printer.decrement(50, 50);
    EXPECT_EQ(printer.zoomLevel, 1.0);
    printer.decrement(50, 50);
    EXPECT_EQ(printer.zoomLevel, 1.0);
    EXPECT_EQ(printer.canvasHeight, 700.0);
    // Eleven presses up and eleven down: those at a limit send a notice too.
    EXPECT_EQ(notifications, 22);
}

TEST_F(LabelPrinter, theTenthPressShowsTwoPointZero)
{
    for (int press = 0; press < 9; ++press)
        printer.increment(50, 50);
    EXPECT_EQ(QString::number(printer.zoomLevel, 'f', 1), QStringLiteral("1.9"));
    // Nine steps must stay below the limit. Otherwise the tenth press would have nothing left to
    // do.
    EXPECT_LT(printer.zoomLevel, 2.0);
    printer.increment(50, 50);
    EXPECT_EQ(printer.zoomLevel, 2.0);
}

struct CaptureCase {
    int widthMm;
    int heightMm;
    double zoom;
};

// Takes the parameter through WithParamInterface, because LabelPrinter already derives from
// testing::Test and TestWithParam would bring in a second one.
class CaptureSize : public LabelPrinter, public testing::WithParamInterface<CaptureCase> {};

TEST_P(CaptureSize, isOnePixelPerPrinterDotAtAnyZoom)
{
    const CaptureCase &c = GetParam();
    appendElements(model, {1});
    model.presentFlag(ElementKind::Text) = true;
    openLabel(c.widthMm, c.heightMm);
    // Presses until the wanted zoom is reached; a case at 1.0 presses nothing.
    while (printer.zoomLevel < c.zoom)
        printer.increment(c.widthMm, c.heightMm);

    const std::optional<QImage> picture = printer.convertWidgetToImage(c.widthMm);
    ASSERT_TRUE(picture);
    // 8 pixels per millimetre whatever the zoom: 30 × 40 mm gives 240 × 320, and the smallest
    // case, 1 × 1 mm, gives 8 × 8.
    EXPECT_EQ(picture->size(), QSize(c.widthMm * 8, c.heightMm * 8));
}

INSTANTIATE_TEST_SUITE_P(LabelPrinter, CaptureSize,
                         testing::Values(CaptureCase{30, 40, 1.0}, CaptureCase{30, 40, 2.0},
                                         CaptureCase{40, 30, 1.0}, CaptureCase{40, 30, 2.0},
                                         CaptureCase{100, 30, 1.0}, CaptureCase{100, 135, 1.5},
                                         CaptureCase{1, 1, 1.0}));

TEST_F(LabelPrinter, theZoomDoesNotChangeTheCapture)
{
    appendElements(model, {2});
    model.presentFlag(ElementKind::Text) = true;
    model.text.textCodes[0] = QStringLiteral("Zoom 1.0");
    // The second text is moved and enlarged, so that a zoom leaking into positions or font sizes
    // would change the picture. Offsets are in units of the canvas at zoom 1, here 900 × 540.
    model.text.textCodeOffsets[1] = {300, 200};
    model.text.updateTextFontSize[1] = 40;
    openLabel(50, 30);
    const std::optional<QImage> atOne = printer.convertWidgetToImage(50);
    ASSERT_TRUE(atOne);
    for (const double zoom : {1.5, 2.0}) {
        // The small tolerance prevents an extra press should the zoom lie a hair below its target.
        // The zoom is not reset between rounds: the second goes on from 1.5.
        while (printer.zoomLevel < zoom - 1e-9)
            printer.increment(50, 30);
        const std::optional<QImage> zoomed = printer.convertWidgetToImage(50);
        ASSERT_TRUE(zoomed);
        EXPECT_EQ(*zoomed, *atOne) << "zoom " << printer.zoomLevel;
    }
}

// No label is opened here, so the width is zero. A null picture likewise yields no bytes.
TEST_F(LabelPrinter, captureWithoutALabelSizeGivesNothing)
{
    EXPECT_FALSE(printer.convertWidgetToImage(0));
    EXPECT_FALSE(printer.convertImageToData(QImage()));
}

TEST_F(LabelPrinter, capturedPictureEncodesAsPng)
{
    openLabel(50, 30);
    const std::optional<QImage> picture = printer.convertWidgetToImage(50);
    ASSERT_TRUE(picture);
    const std::optional<QByteArray> bytes = printer.convertImageToData(*picture);
    ASSERT_TRUE(bytes);
    // The escape ends after 89 because P is not a hexadecimal digit, so this compares the first
    // four bytes of the PNG signature.
    EXPECT_TRUE(bytes->startsWith("\x89PNG"));
    EXPECT_EQ(QImage::fromData(*bytes).size(), QSize(400, 240));
}

TEST_F(LabelPrinter, labelSetupTakesWholeNumbersWithinTheLimits)
{
    openLabel(50, 30);
    EXPECT_TRUE(
        printer.applyLabelSize(QStringLiteral("60"), QStringLiteral("40"), kPrintableLimits));
    EXPECT_EQ(printer.labelWidth, 60);
    EXPECT_EQ(printer.labelHeight, 40);
    EXPECT_EQ(QSizeF(printer.canvasWidth, printer.canvasHeight), QSizeF(900, 600));
    EXPECT_EQ(notifications, 1);

    // The largest size still taken: 101 and 136 are refused below, so the limits themselves are
    // allowed.
    EXPECT_TRUE(
        printer.applyLabelSize(QStringLiteral("100"), QStringLiteral("135"), kPrintableLimits));
    const QStringList refused = {QStringLiteral("101,40"), QStringLiteral("60,136"),
                                 QStringLiteral("0,30"),   QStringLiteral("30,0"),
                                 QStringLiteral("-5,30"),  QStringLiteral(",30"),
                                 QStringLiteral("abc,30"), QStringLiteral("2.5,30")};
    for (const QString &entries : refused) {
        // split keeps empty parts, so \",30\" gives an empty width, not a list with one entry.
        const QStringList parts = entries.split(QLatin1Char(','));
        EXPECT_FALSE(printer.applyLabelSize(parts[0], parts[1], kPrintableLimits))
            << entries.toStdString();
    }
    // Refused entries must leave the last accepted size untouched.
    EXPECT_EQ(printer.labelWidth, 100);
    EXPECT_EQ(printer.labelHeight, 135);

    // A model's maxima: one millimetre more is refused.
    const LabelSizeLimits modelLimits{80, 100};
    EXPECT_TRUE(printer.applyLabelSize(QStringLiteral("80"), QStringLiteral("100"), modelLimits));
    EXPECT_FALSE(printer.applyLabelSize(QStringLiteral("81"), QStringLiteral("40"), modelLimits));
    EXPECT_FALSE(printer.applyLabelSize(QStringLiteral("60"), QStringLiteral("101"), modelLimits));
    EXPECT_EQ(printer.labelWidth, 80);
}

TEST_F(LabelPrinter, cleaningTheLabelKeepsItsSizeAndZoom)
{
    appendElements(model, {2, 1, 1, 1, 1, 1, 1});
    openLabel(50, 30);
    printer.increment(50, 30);
    // Set by hand, so that there is an open panel for the cleaning to close.
    model.text.showTextDataInput = true;

    printer.cleanLabelList();

    for (ElementKind kind : kCombinedOrder)
        EXPECT_EQ(model.count(kind), 0);
    EXPECT_FALSE(model.text.showTextDataInput);
    EXPECT_EQ(printer.labelWidth, 50);
    EXPECT_EQ(printer.zoomLevel, 1.1);
}

} // namespace
