// SPDX-License-Identifier: Apache-2.0
// How barcode, QR code and shape views lie in their boxes, and the module
// snapping that keeps printed bars whole dots wide.
#include "elements/barcode/BarcodeWidgetClass.h"
#include "elements/qrcode/QrcodeWidgetClass.h"
#include "elements/shape/ShapeWidgetClass.h"
#include "elements/symbols/ModulePlacement.h"
#include "elements/symbols/ScanSize.h"
#include "support/GuiApplication.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <numbers>
#include <numeric>

namespace {

// Each row hands placeModules a start of 10, a length, a module count and the scale and offset of
// one device axis, then checks the run in pixels. For the second row, 100 / 40 gives 2.5 pixels a
// module, rounded down to 2. Rounding up would need 120 units where there are 100.
TEST(ModulePlacement, snapsToWholePixelsFromOnePixelPerModule)
{
    const struct {
        double length;
        double count;
        DeviceAxis axis;
        double pixelsPerModule; // 0: not snapped
    } rows[] = {
        {100, 50, {1.0, 0.0}, 2},       // exactly two
        {100, 40, {1.0, 0.3}, 2},       // 2.5 → 2, centred, on a pixel edge
        {100, 50, {0.8889, 0.0}, 1},    // 1.78 → 1
        {100, 50, {0.45, 0.0}, 0},      // 0.9: left smooth
        {400, 177, {0.8889, 7.4}, 2},   // a version 40 QR code on a print
        {300, 57, {-0.8889, 640.2}, 4}, // turned half a turn
    };
    for (const auto &row : rows) {
        const ModuleRun run = placeModules(10, row.length, row.count, row.axis);
        // The module comes back in canvas units, so it is multiplied by the scale to get pixels.
        // The magnitude is taken because a half turn has a negative scale: 300 × 0.8889 / 57 is
        // about 4.7, and 4 whole pixels are expected.
        const double pixels = std::abs(run.module * row.axis.scale);
        if (row.pixelsPerModule == 0) {
            // Below one pixel a module cannot be made whole without vanishing, so the run keeps
            // the plain division. Here 100 / 50 is 2 units, which is 0.9 pixels at a scale of
            // 0.45.
            EXPECT_DOUBLE_EQ(run.module, row.length / row.count);
            continue;
        }
        EXPECT_NEAR(pixels, row.pixelsPerModule, 1e-9);
        // Whole modules alone do not give sharp bars: the run must also begin on a pixel edge. The
        // offset takes part in that, as with 0.3 in the second row, where a start at a whole
        // canvas unit would fall between pixels.
        const double edge = row.axis.scale * run.start + row.axis.offset;
        EXPECT_NEAR(edge, std::round(edge), 1e-9);
        // Snapping may shrink the run but must not push it out of its space. The first row has no
        // slack, since 50 modules of 2 units fill all 100, so its start can be nothing but 10.
        EXPECT_GE(run.start, 10);
        EXPECT_LE(run.start + run.module * row.count, 10 + row.length + 1e-9);
    }
    // Without a device axis there is no pixel grid to snap to, and the module is simply 100 / 10.
    EXPECT_FALSE(placeModules(0, 100, 10, std::nullopt).module != 10);
}

// The least width a symbol is given is the one that gives one dot per
// module: a tenth of a millimetre less gives none.
TEST(ScanSize, theLeastWidthIsTheFirstThatGivesOneDotPerModule)
{
    const struct {
        double modules;
        double inset; // box width less the symbol's length, canvas units
        double dotsPerUnit;
    } rows[] = {
        {57, 20, 800.0 / 900.0},  // Code 128 "1234" on a 100 mm label
        {57, 20, 160.0 / 900.0},  // the same on a 20 mm label
        {21, 20, 400.0 / 900.0},  // a version 1 QR code on a 50 mm label
        {177, 20, 480.0 / 900.0}, // version 40 on a 60 mm label
        {95, 20, 1.0},
    };
    for (const auto &row : rows) {
        // The conversion rests on 8 dots per millimetre. With 800 / 900 dots per unit a millimetre
        // is 9 units, so the 900 units behind the first row stand for 100 mm.
        const double unitsPerMm = 8.0 / row.dotsPerUnit;
        // A length of 10 units is less than one dot per module in each row, so the answer has to
        // be "not scannable" together with a least width. The second length is the box width, from
        // which scanSize can tell how much of the box the symbol does not use.
        const ScanSize asked = scanSize(row.modules, 10, 10 + row.inset, row.dotsPerUnit);
        EXPECT_FALSE(asked.isScannable()) << row.modules;
        const auto at = [&](double mm) {
            const double width = mm * unitsPerMm;
            return scanSize(row.modules, width - row.inset, width, row.dotsPerUnit);
        };
        // In the first row 57 dots need 64.125 units, and with the inset of 20 the box is 84.125
        // units or about 9.35 mm. A least width of 9.4 mm therefore gives one dot, while 9.3 mm
        // leaves 63.7 units, about 56.6 dots, and gives none.
        EXPECT_EQ(at(asked.leastWidthMm).dotsPerModule, 1) << row.modules;
        EXPECT_EQ(at(asked.leastWidthMm - 0.1).dotsPerModule, 0) << row.modules;
        // The inset does not grow with the box, so doubling the width more than doubles the
        // symbol's length. At 18.8 mm the first row has 149.2 units, about 132.6 dots for 57
        // modules, which still rounds down to 2.
        EXPECT_EQ(at(asked.leastWidthMm * 2).dotsPerModule, 2) << row.modules;
    }
}

TEST(ModulePlacement, deviceAxesFollowQuarterTurnsOnly)
{
    QTransform turned;
    // QTransform applies these calls to a point in reverse: scale, then turn, then move. After the
    // quarter turn canvas x runs along device y, yet one scale and one offset still describe it.
    // The sign depends on the direction of the turn, so the test compares the magnitude.
    turned.translate(5, 7).rotate(90).scale(2, 2);
    const auto axes = deviceAxes(turned);
    ASSERT_TRUE(axes);
    EXPECT_NEAR(std::abs(axes->x.scale), 2, 1e-9);
    QTransform slanted;
    // At 30 degrees each device coordinate depends on both canvas coordinates, so no scale and
    // offset per axis exist. The empty result is what makes placeModules fall back to plain
    // division.
    slanted.rotate(30);
    EXPECT_FALSE(deviceAxes(slanted));
}

class SymbolViews : public testing::Test {
  protected:
    SymbolViews() { ensureGuiApplication(); }

    // The view painted as a print paints it: scaled and moved by a fraction.
    static QImage paint(const ElementView &view, double scale, QPointF offset)
    {
        // Four spare pixels each way leave room for the offset, so a view moved by 3.3 pixels is
        // not cut off at the right.
        const QSizeF box = view.boxSize() * scale;
        QImage image(box.toSize() + QSize(4, 4), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // Antialiasing is what makes the test sensitive: an edge that misses the pixel grid turns
        // grey instead of being rounded to black or white.
        painter.setRenderHint(QPainter::Antialiasing);
        // Moving before scaling keeps the offset in device pixels. In the other order 3.3 would be
        // multiplied by the scale.
        painter.translate(offset);
        painter.scale(scale, scale);
        view.paint(painter);
        painter.end();
        return image.convertToFormat(QImage::Format_Grayscale8);
    }

    // Gives the lengths of the dark and light runs of one row in turn, beginning with the first
    // dark one. A row of two light, two dark, one light, three dark and four light pixels gives 2,
    // 1, 3. A row without dark pixels gives an empty list.
    static QList<int> runs(const QImage &image, int y)
    {
        QList<int> lengths;
        const uchar *line = image.constScanLine(y);
        int x = 0;
        while (x < image.width() && line[x] >= 128)
            ++x;
        while (x < image.width()) {
            const bool dark = line[x] < 128;
            const int start = x;
            while (x < image.width() && (line[x] < 128) == dark)
                ++x;
            // A light run that reaches the image's edge is surround and not part of the symbol, so
            // it is dropped. A dark run there still counts.
            if (x < image.width() || dark)
                lengths.append(x - start);
        }
        return lengths;
    }
};

TEST_F(SymbolViews, printedBarsAndModulesAreWholeDotsWithoutGreyEdges)
{
    BarcodeLook look;
    look.data = QStringLiteral("Ovrinta");
    look.width = 320;
    const QImage bars = paint(BarcodeWidgetClass(look), 800.0 / 900.0, {3.3, 1.7});
    const int row = 20;
    const QList<int> lengths = runs(bars, row);
    ASSERT_GT(lengths.size(), 20);
    // All runs are whole multiples of the module, so their greatest common divisor is the module
    // width in pixels: runs of 2, 4 and 6 give 2. Starting at 0 is neutral because gcd(0, a) is a.
    const int module = std::accumulate(lengths.begin(), lengths.end(), 0,
                                       [](int a, int b) { return std::gcd(a, b); });
    EXPECT_EQ(module, 2);
    for (int x = 0; x < bars.width(); ++x) {
        const int value = bars.constScanLine(row)[x];
        EXPECT_TRUE(value < 10 || value > 245) << "grey at " << x;
    }

    const QImage qr =
        paint(QrcodeWidgetClass(QStringLiteral("5678"), 120), 800.0 / 900.0, {0.45, 0.45});
    // The middle row need not hold a run of a single module, so the common divisor may be a
    // multiple of the 4-pixel module. The remainder is tested for that reason, not equality.
    const QList<int> modules = runs(qr, qr.height() / 2);
    EXPECT_EQ(std::accumulate(modules.begin(), modules.end(), 0,
                              [](int a, int b) { return std::gcd(a, b); }) %
                  4,
              0);
}

TEST_F(SymbolViews, largeTextLeavesTheBarsHalfTheBoxAndStaysInIt)
{
    // The inside of a box is its size less 13 units (border, margin, padding)
    // on every side.
    const struct {
        double width;
        double height;
        double fontSize;
    } rows[] = {{100, 80, 25}, {100, 80, 40}, {100, 80, 100}, {300, 200, 100}, {500, 60, 60}};
    for (const auto &row : rows) {
        BarcodeLook look;
        look.data = QStringLiteral("1234");
        look.width = row.width;
        look.height = row.height;
        look.fontSize = row.fontSize;
        const BarcodeWidgetClass view(look);
        // On a white surround of 50 units.
        const QPoint at(50, 50);
        QImage image(view.boxSize().toSize() + QSize(100, 100), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(at);
        view.paint(painter);
        painter.end();
        const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
        const auto dark = [&](int x, int y) { return grey.constScanLine(y)[x] < 128; };

        const QRect box(at, view.boxSize().toSize());
        // For a view of 100 × 80 the box is 106 × 86 and the inside 80 × 60, so the bars must keep
        // at least 30 units however large the font is.
        const QRect inside = box.adjusted(13, 13, -13, -13);
        int barsHeight = 0;
        // In each column the dark pixels are followed down from the top of the inside. Light
        // modules give 0 and bars give their full length, so the largest value is the height of
        // the bars.
        for (int x = inside.left(); x <= inside.right(); ++x) {
            int y = inside.top();
            while (y <= inside.bottom() && dark(x, y))
                ++y;
            barsHeight = std::max(barsHeight, y - inside.top());
        }
        int outside = 0;
        int underTheBars = 0;
        for (int y = 0; y < grey.height(); ++y) {
            for (int x = 0; x < grey.width(); ++x) {
                outside += dark(x, y) && !box.contains(x, y) ? 1 : 0;
                // Ink more than 2 pixels below the bars can be nothing but the text line; the gap
                // keeps the bars' own lower edge out of the count. Without this count a view that
                // dropped its text to make room would pass.
                underTheBars +=
                    dark(x, y) && inside.contains(x, y) && y > inside.top() + barsHeight + 2 ? 1
                                                                                             : 0;
            }
        }
        const std::string name = std::to_string(int(row.width)) + " x " +
                                 std::to_string(int(row.height)) + ", size " +
                                 std::to_string(int(row.fontSize));
        EXPECT_GE(barsHeight, inside.height() / 2) << name;
        EXPECT_EQ(outside, 0) << name;
        EXPECT_GT(underTheBars, 20) << name << ": the human-readable line";
    }
}

// Codabar shows the data as typed, without the start and stop characters
// the symbol adds; EAN and UPC print their first digit left of the guard
// bars (UPC-A its last one right of them).
TEST_F(SymbolViews, theHumanReadableLineReadsAsRetailAndCodabarUsersExpect)
{
    const struct {
        const char *type;
        const char *data;
        const char *firstPiece; // nullptr: the whole line is the data
        const char *lastPiece;  // beside the last bar; nullptr: none
    } rows[] = {
        {"CodeBar", "40156", nullptr, nullptr},    {"CodeBar", "A40156B", nullptr, nullptr},
        {"CodeBar", "C-$:/.+D", nullptr, nullptr}, {"EAN-13", "4006381333931", "4", nullptr},
        {"UPC-A", "03600029145", "0", "2"},
    };
    for (const auto &row : rows) {
        const auto rendering =
            barcodeRendering(QLatin1String(row.type), QString::fromLatin1(row.data));
        ASSERT_TRUE(rendering->symbol) << row.data;
        const EncodedBarcode &symbol = *rendering->symbol;
        ASSERT_FALSE(symbol.text.isEmpty()) << row.data;
        // The pieces are joined before comparing, since a line may be laid out in several parts.
        // "40156" must come back without added letters, and "A40156B" must keep the ones that were
        // typed.
        if (!row.firstPiece) {
            QString line;
            for (const SymbolText &part : symbol.text)
                line += part.text;
            EXPECT_EQ(line, QString::fromLatin1(row.data));
            continue;
        }
        // Bar and text positions share one scale, so they can be compared directly. Both lists are
        // read as running from left to right.
        const int firstBar = symbol.bars.first().start;
        EXPECT_EQ(symbol.text.first().text, QLatin1String(row.firstPiece)) << row.data;
        EXPECT_LT(symbol.text.first().x, firstBar) << row.data;
        if (row.lastPiece) {
            const SymbolBar &last = symbol.bars.last();
            // The 2 is not in the data: it is the check digit the encoder adds to the eleven
            // digits. Three times 0+6+0+2+1+5 plus 3+0+0+9+4 is 58, and 2 brings it to 60.
            EXPECT_EQ(symbol.text.last().text, QLatin1String(row.lastPiece)) << row.data;
            EXPECT_GT(symbol.text.last().x, last.start + last.width) << row.data;
        }
    }
}

TEST_F(SymbolViews, boxesHoldTheSizePlusTheBorder)
{
    BarcodeLook look;
    EXPECT_EQ(BarcodeWidgetClass(look).boxSize(), QSizeF(106, 86));
    EXPECT_EQ(QrcodeWidgetClass(QStringLiteral("5678"), 100).boxSize(), QSizeF(106, 106));
    ShapeLook circle;
    circle.square = false;
    circle.circle = true;
    circle.height = 20;
    // The height of 20 has no influence: a circle takes its width for both sides. With a border of
    // 2 on each side, 64 leaves a diameter of 60, while the square below has a border of 3 around
    // the same 60 and comes to 66.
    EXPECT_EQ(ShapeWidgetClass(circle).boxSize(), QSizeF(64, 64));
    EXPECT_EQ(ShapeWidgetClass(circle).borderWidth(), 2.0);
    EXPECT_TRUE(ShapeWidgetClass(circle).highlightedWheneverLocked());
    EXPECT_FALSE(ShapeWidgetClass(ShapeLook{}).highlightedWheneverLocked());
    EXPECT_EQ(ShapeWidgetClass(ShapeLook{}).boxSize(), QSizeF(66, 66));
}

TEST_F(SymbolViews, figuresAreOutlinesInTheirBoxes)
{
    const auto dark = [](const QImage &image, int x, int y) {
        return image.pixelColor(x, y).lightness() < 128;
    };
    // With a line of 4 inside a border of 3, the left edge covers x from 3 to 7 and the bottom
    // edge y from 39 to 43. The probes at 4 and 41 lie inside those strips, away from antialiased
    // rims.
    ShapeLook square;
    square.width = 80;
    square.height = 40;
    square.lineWidth = 4;
    const QImage box = paint(ShapeWidgetClass(square), 1, {});
    EXPECT_TRUE(dark(box, 4, 20));   // left edge, inside the 3-unit border
    EXPECT_FALSE(dark(box, 40, 20)); // no fill
    EXPECT_TRUE(dark(box, 40, 41));  // bottom edge

    ShapeLook circle = square;
    circle.square = false;
    circle.circle = true;
    const QImage round = paint(ShapeWidgetClass(circle), 1, {});
    // A diameter of 80 and a border of 2 put the bottom of the ring at y 82, so y 80 is in the
    // middle of its line. A circle sized by the height of 40 would end far above.
    EXPECT_TRUE(dark(round, 42, 80)) << "the diameter is the width, not the height";
    EXPECT_FALSE(dark(round, 3, 3)) << "no corner";

    ShapeLook oval = square;
    oval.square = false;
    oval.oval = true;
    const QImage ellipse = paint(ShapeWidgetClass(oval), 1, {});
    EXPECT_TRUE(dark(ellipse, 42, 40));
    EXPECT_FALSE(dark(ellipse, 4, 4));
    EXPECT_TRUE(dark(ellipse, 3, 22));
}

TEST_F(SymbolViews, anEmptySquareForDataNoSymbolHolds)
{
    // One byte over the limit is the shortest input that must fail. The view can still be
    // constructed and painted then; it has no symbol and leaves its square blank.
    const QrcodeWidgetClass tooLong(QString(kQrMaximumBytes + 1, QLatin1Char('x')), 100);
    EXPECT_FALSE(tooLong.symbol());
    const QImage image = paint(tooLong, 1, {});
    int darkCount = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            darkCount += image.constScanLine(y)[x] < 128 ? 1 : 0;
    }
    EXPECT_EQ(darkCount, 0);
}

} // namespace
