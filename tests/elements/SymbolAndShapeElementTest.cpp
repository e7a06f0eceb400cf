// SPDX-License-Identifier: Apache-2.0
// The barcode, QR code and shape providers: adding, deleting, editing and
// the resize rules of the three kinds.
#include "elements/barcode/BarcodeProvider.h"
#include "elements/qrcode/QrCodeProvider.h"
#include "elements/qrcode/QrSymbol.h"
#include "elements/shape/ShapeProvider.h"
#include "label/CommonFunctionProvider.h"
#include "label/model/LabelModel.h"

#include <QSizeF>

#include <gtest/gtest.h>

#include <array>

namespace {

// Drives the barcode, QR code and shape providers through the calls behind buttons, menus, data
// input and resize handles, then checks what they wrote to the label model. The providers share
// one model, and each kind of element has its own group of parallel lists there, indexed by
// element. A newly generated element becomes the selected one, and later input, menu choices and
// drags act on it, so the order of calls matters within a test. GoogleTest builds a new fixture
// for each test, so nothing carries over between them.
class Elements : public testing::Test {
  protected:
    // Must stay the first member: the providers below are constructed with it, and members are
    // initialised in declaration order and destroyed in reverse.
    LabelModel model;
    BarcodeProvider barcodes{model};
    QrCodeProvider qrcodes{model};
    ShapeProvider shapes{model};
    CommonFunctionProvider common{model};
};

TEST_F(Elements, aNewBarcodeIsABoldCode128OfTheDefaultDataSteppingByTen)
{
    barcodes.setShowBarcodeWidget();
    barcodes.generateBarCode();
    barcodes.generateBarCode();
    const BarcodeGroup &group = model.barcode;
    ASSERT_EQ(group.size(), 2);
    EXPECT_EQ(group.barCodes[0], QStringLiteral("1234"));
    EXPECT_EQ(group.barEncodingType[0], QStringLiteral("Code128"));
    // The first barcode already lies one step down at y = 10, and the second follows at 20. QR
    // codes and shapes start at y = 5 instead.
    EXPECT_EQ(group.barCodeOffsets.toList(), (QList<QPointF>{{0, 10}, {0, 20}}));
    EXPECT_EQ(group.updateBarcodeWidth[0], 100.0);
    EXPECT_EQ(group.updateBarcodeHeight[0], 80.0);
    EXPECT_EQ(group.barTextFontSize[0], 25.0);
    EXPECT_TRUE(group.barTextBold[0]);
    EXPECT_FALSE(group.barTextItalic[0] || group.barTextUnderline[0] ||
                 group.barTextStrikeThrough[0]);
    EXPECT_TRUE(group.brFocusNodes[1]->hasFocusRequest());
    // The input field starts empty although the element already holds "1234", so the default data
    // must not be read from the controller.
    EXPECT_TRUE(group.barcodeControllers[1]->text.isEmpty());
    EXPECT_TRUE(group.showBarcodeWidget && group.barcodeBorderFlag && group.showBarcodeDataInput);
    EXPECT_EQ(group.selectedBarCodeIndex, 1);
    EXPECT_FALSE(barcodes.dataError(0));
}

// The expected widths fit 100 + 100 × length / 6, capped at 500: 6 characters give 200, 24 reach
// exactly 500, and 30 would give 600 but stay at 500. Only input applies this, as a new barcode
// holding "1234" is 100 wide.
TEST_F(Elements, theBarcodeWidthFollowsTheDataLengthUpToFiveHundred)
{
    barcodes.generateBarCode();
    const struct {
        QString data;
        double width;
    } steps[] = {{QStringLiteral("123456"), 200.0},
                 {QString(24, QLatin1Char('1')), 500.0},
                 {QString(30, QLatin1Char('1')), 500.0},
                 {QString(), 500.0}, // clearing leaves the last width
                 {QStringLiteral("1"), 100.0 + 100.0 / 6}};
    // The steps change one barcode in turn, so their order counts: the empty step expects the 500
    // left by the step before it.
    for (const auto &step : steps) {
        barcodes.updateBarcodeInputData(step.data);
        EXPECT_EQ(model.barcode.barCodes[0], step.data);
        EXPECT_DOUBLE_EQ(model.barcode.updateBarcodeWidth[0], step.width) << step.data.size();
    }
}

TEST_F(Elements, switchingTheSymbologyKeepsTheDataAndReportsWhatItRefuses)
{
    barcodes.generateBarCode();
    const QList<ElementMenuItem> items = barcodes.barcodeTypeMenuItems();
    QStringList captions;
    for (const ElementMenuItem &item : items)
        captions.append(item.caption);
    // Stops the test on a mismatch, because the choice below picks EAN-13 by its position, 3.
    ASSERT_EQ(captions, (QStringList{QStringLiteral("Code128"), QStringLiteral("UPC-A"),
                                     QStringLiteral("EAN-8"), QStringLiteral("EAN-13"),
                                     QStringLiteral("Code93"), QStringLiteral("Code39"),
                                     QStringLiteral("CodeBar"), QStringLiteral("DataMatrix"),
                                     QStringLiteral("GS1 DataMatrix"), QStringLiteral("GS1-128"),
                                     QStringLiteral("PDF417"), QStringLiteral("Aztec"),
                                     QStringLiteral("ITF-14"), QStringLiteral("UPC-E")}));
    items[3].choose();
    EXPECT_EQ(model.barcode.barEncodingType[0], QStringLiteral("EAN-13"));
    EXPECT_EQ(model.barcode.barCodes[0], QStringLiteral("1234"));
    // An assertion rather than an expectation, since the next line dereferences the result. The
    // four digits of "1234" are too few for EAN-13, and the data stays as it was instead of being
    // padded or cleared.
    ASSERT_TRUE(barcodes.dataError(0));
    EXPECT_EQ(barcodes.dataError(0)->problem, BarcodeDataProblem::WrongLength);
    barcodes.setEncodingType(QStringLiteral("Code128"));
    EXPECT_FALSE(barcodes.dataError(0));
    // The name "CodeBar" is the stored spelling and differs from the enumerator Codabar, so the
    // mapping is checked by itself.
    EXPECT_EQ(BarcodeProvider::getBarcode(QStringLiteral("CodeBar")), BarcodeSymbology::Codabar);
}

TEST_F(Elements, theBarcodeHandleIgnoresChangesBelowTheMinimum)
{
    barcodes.generateBarCode();
    // Starting at 105 tells ignoring from clamping: a drag of -10 would reach 95, and clamping
    // would leave 100 where 105 is expected.
    model.barcode.updateBarcodeWidth[0] = 105;
    const struct {
        QPointF delta;
        double width;
        double height;
    } drags[] = {{{-10, 0}, 105, 80},
                 {{-5, 0}, 100, 80},
                 {{0, -31}, 100, 80},
                 {{0, -30}, 100, 50},
                 {{40, 10}, 140, 60}};
    // Drags add up on the same barcode. The limits themselves are accepted: 105 - 5 = 100 and 80 -
    // 30 = 50 are stored, while 80 - 31 = 49 leaves the height at 80.
    for (const auto &drag : drags) {
        barcodes.handleResizeGesture(drag.delta, 0);
        EXPECT_EQ(model.barcode.updateBarcodeWidth[0], drag.width);
        EXPECT_EQ(model.barcode.updateBarcodeHeight[0], drag.height);
    }
    // Adding a second barcode moves the selection to index 1, so the drag aimed at index 0 must
    // have no effect.
    barcodes.generateBarCode();
    barcodes.handleResizeGesture({50, 50}, 0); // not the selected one
    EXPECT_EQ(model.barcode.updateBarcodeWidth[0], 140);
}

TEST_F(Elements, deletingOutsideTheListsRemovesNothingButUnselects)
{
    barcodes.generateBarCode();
    qrcodes.generateQRCode();
    shapes.generateShapeCode();
    // Each group holds one element, so these indexes cover well past the end, negative, and one
    // past the end.
    barcodes.deleteBarCode(3);
    qrcodes.deleteQRCode(-1);
    shapes.deleteShapeCode(1);
    EXPECT_EQ(model.barcode.size() + model.qrcode.size() + model.shape.size(), 3);
    EXPECT_FALSE(model.shape.showShapeDataInput || model.qrcode.showQrcodeDataInput ||
                 model.barcode.showBarcodeDataInput);
    // The elements can still be deleted by index after the failed calls have closed their data
    // inputs.
    barcodes.deleteBarCode(0);
    qrcodes.deleteQRCode(0);
    shapes.deleteShapeCode(0);
    EXPECT_EQ(model.barcode.size() + model.qrcode.size() + model.shape.size(), 0);
    // The index is 0 even with an empty list, so it does not prove that a barcode exists; check
    // the size before using it.
    EXPECT_EQ(model.barcode.selectedBarCodeIndex, 0);
}

TEST_F(Elements, aNewQrCodeEncodesTheDefaultDataInAHundredUnitSquare)
{
    qrcodes.setShowQrcodeWidget();
    qrcodes.generateQRCode();
    // A reference, not a copy, so the checks after the data update see the changed model.
    const QrcodeGroup &group = model.qrcode;
    EXPECT_EQ(group.qrCodes[0], QStringLiteral("5678"));
    EXPECT_EQ(group.qrCodeOffsets[0], QPointF(0, 5));
    EXPECT_EQ(group.updateQrcodeSize[0], 100.0);
    EXPECT_TRUE(group.qrFocusNodes[0]->hasFocusRequest());
    EXPECT_TRUE(group.showQrcodeWidget && group.qrcodeBorderFlag && group.showQrcodeDataInput);
    qrcodes.updateQrcodeInputData(QStringLiteral("new data"));
    EXPECT_EQ(group.qrCodes[0], QStringLiteral("new data"));
    // Unlike a barcode's width, the size of a QR code does not follow the length of its data.
    EXPECT_EQ(group.updateQrcodeSize[0], 100.0);
}

// Only the horizontal part of a drag counts. 100 - 80 = 20 is raised to 50, and the next drag
// starts from that stored 50, giving 50 + 25.5 = 75.5. Index 1 names no element and changes
// nothing.
TEST_F(Elements, theQrHandleClampsAtFiftyAndIgnoresVerticalDrags)
{
    qrcodes.generateQRCode();
    qrcodes.handleResizeGesture({0, 300}, 0);
    EXPECT_EQ(model.qrcode.updateQrcodeSize[0], 100.0);
    qrcodes.handleResizeGesture({-80, 0}, 0);
    EXPECT_EQ(model.qrcode.updateQrcodeSize[0], 50.0);
    qrcodes.handleResizeGesture({25.5, -10}, 0);
    EXPECT_EQ(model.qrcode.updateQrcodeSize[0], 75.5);
    qrcodes.handleResizeGesture({25, 0}, 1);
    EXPECT_EQ(model.qrcode.updateQrcodeSize[0], 75.5);
}

TEST(QrSymbols, byteModeLevelLHoldsUpTo2953BytesAndChineseAsUtf8)
{
    // A lower-case letter is outside QR's alphanumeric set, so this data needs byte mode, one byte
    // per character. Version 40 is 17 + 4 × 40 = 177 modules wide.
    const auto largest = qrSymbolFor(QString(kQrMaximumBytes, QLatin1Char('x')));
    ASSERT_TRUE(largest);
    EXPECT_EQ(largest->version, 40);
    EXPECT_EQ(largest->width, 177);
    EXPECT_FALSE(qrSymbolFor(QString(kQrMaximumBytes + 1, QLatin1Char('x'))));
    EXPECT_FALSE(qrSymbolFor(QString()));
    EXPECT_EQ(qrSymbolFor(QStringLiteral("5678"))->version, 1);
    // 984 Chinese characters are 2952 bytes; one more does not fit.
    EXPECT_EQ(qrSymbolFor(QString(984, QChar(0x4E2D)))->version, 40);
    // 985 characters of three bytes each are 2955 bytes, two over the limit, although the
    // character count is far below it.
    EXPECT_FALSE(qrSymbolFor(QString(985, QChar(0x4E2D))));
}

TEST_F(Elements, aNewShapeIsAFreeSizeSquare)
{
    shapes.setShowFigureWidget();
    shapes.generateShapeCode();
    const ShapeGroup &group = model.shape;
    EXPECT_EQ(group.shapeCodes[0], QStringLiteral("Shape"));
    EXPECT_EQ(group.shapeOffsets[0], QPointF(0, 5));
    EXPECT_EQ(group.shapeTypes[0], QStringLiteral("Square"));
    EXPECT_TRUE(group.isSquareUpdate[0]);
    EXPECT_FALSE(group.isRoundSquareUpdate[0] || group.isCircularUpdate[0] ||
                 group.isOvalCircularUpdate[0]);
    EXPECT_EQ(group.updateShapeLineWidthSize[0], 2.0);
    // A shape keeps two sizes: the update pair is used while its size is free, the true pair while
    // it is fixed. Both start at 60 × 60.
    EXPECT_EQ(QList<double>({group.updateShapeWidth[0], group.updateShapeHeight[0],
                             group.trueShapeWidth[0], group.trueShapeHeight[0]}),
              QList<double>({60, 60, 60, 60}));
    EXPECT_FALSE(group.isFixedFigureSize[0]);
    EXPECT_TRUE(group.showFigureWidget && group.shapeBorderFlag && group.showShapeDataInput);
    EXPECT_EQ(shapes.selectedShapeIndex(), 0);
}

// The language changes only the caption; the stored key stays English. The flags are in the order
// square, round square, circular, oval, and each row picks another figure than the one before, so
// a flag left set would show.
TEST_F(Elements, choosingAFigureSetsItsKeyAndExactlyItsFlag)
{
    shapes.generateShapeCode();
    const struct {
        const char *language;
        int entry;
        const char *caption;
        const char *key;
        std::array<bool, 4> flags;
    } choices[] = {
        {"zh", 2, "圆", "Circular", {false, false, true, false}},
        {"en", 1, "Round Shape", "Round Shape", {false, true, false, false}},
        {"zh", 3, "椭圆", "Oval Circular", {false, false, false, true}},
        {"en", 0, "Square", "Square", {true, false, false, false}},
    };
    for (const auto &choice : choices) {
        const QList<ElementMenuItem> items =
            shapes.shapeTypeMenuItems(QString::fromLatin1(choice.language));
        ASSERT_EQ(items.size(), 4);
        EXPECT_EQ(items[choice.entry].caption, QString::fromUtf8(choice.caption));
        items[choice.entry].choose();
        const ShapeGroup &group = model.shape;
        EXPECT_EQ(group.shapeTypes[0], QString::fromLatin1(choice.key));
        EXPECT_EQ((std::array<bool, 4>{group.isSquareUpdate[0], group.isRoundSquareUpdate[0],
                                       group.isCircularUpdate[0], group.isOvalCircularUpdate[0]}),
                  choice.flags);
        // This index is the menu position of the selected shape's figure, not the shape's place in
        // the list: the only shape, at list index 0, reports 2 once it is a circle.
        EXPECT_EQ(shapes.selectedShapeIndex(), choice.entry);
    }
    // An unknown name must not clear the square flag set by the last row.
    shapes.onCallFunction(QStringLiteral("Triangle"));
    EXPECT_TRUE(model.shape.isSquareUpdate[0]);
}

TEST_F(Elements, theShapeHandleClampsAtTenAndTheFixedWidthFollowsTheHeight)
{
    shapes.generateShapeCode();
    ShapeGroup &group = model.shape;
    // From 60 × 60 the free size becomes 90 wide, while 60 - 55 = 5 is raised to the minimum of
    // 10.
    shapes.handleResizeGesture({30, -55});
    EXPECT_EQ(QSizeF(group.updateShapeWidth[0], group.updateShapeHeight[0]), QSizeF(90, 10));

    shapes.fixedFigureSizeSwitch();
    ASSERT_TRUE(group.isFixedFigureSize[0]);
    // The true pair starts from its own 60 × 60, not from the free 90 × 10. The new width is the
    // height before the drag plus the horizontal part, 60 + 30 = 90, and the height is 60 + 5 =
    // 65.
    shapes.handleResizeGesture({30, 5});
    EXPECT_EQ(QSizeF(group.trueShapeWidth[0], group.trueShapeHeight[0]), QSizeF(90, 65));
    // With no horizontal part the width drops from 90 to 65, the height before this drag, while
    // the height grows to 70. The width therefore trails the height by one drag.
    shapes.handleResizeGesture({0, 5});
    EXPECT_EQ(QSizeF(group.trueShapeWidth[0], group.trueShapeHeight[0]), QSizeF(65, 70));
    shapes.handleResizeGesture({-100, -100});
    EXPECT_EQ(QSizeF(group.trueShapeWidth[0], group.trueShapeHeight[0]), QSizeF(10, 10));
    // The free pair was left alone, and comes back with the switch.
    EXPECT_EQ(QSizeF(group.updateShapeWidth[0], group.updateShapeHeight[0]), QSizeF(90, 10));
    shapes.fixedFigureSizeSwitch();
    EXPECT_FALSE(group.isFixedFigureSize[0]);
}

TEST_F(Elements, theLineWidthMenuOffersTwoToTenForTheSelectedShape)
{
    shapes.generateShapeCode();
    // The second shape becomes the selected one, so the choice below must change index 1 and leave
    // index 0 at the default of 2.
    shapes.generateShapeCode();
    const QList<ElementMenuItem> widths = shapes.generateMenuItems();
    ASSERT_EQ(widths.size(), 9);
    EXPECT_EQ(widths.first().caption, QStringLiteral("2"));
    EXPECT_EQ(widths.last().caption, QStringLiteral("10"));
    widths.last().choose();
    EXPECT_EQ(model.shape.updateShapeLineWidthSize[1], 10.0);
    EXPECT_EQ(model.shape.updateShapeLineWidthSize[0], 2.0);
}

} // namespace
