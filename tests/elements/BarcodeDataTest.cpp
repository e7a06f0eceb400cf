// SPDX-License-Identifier: Apache-2.0
// Per symbology: data its standard accepts draws the symbol; data it refuses
// draws the error presentation and says why in the toast's message.
#include "RefusedTradeSymbolData.h"

#include "elements/barcode/BarcodeDataCheck.h"
#include "elements/barcode/BarcodeFormatMessage.h"
#include "elements/barcode/BarcodeWidgetClass.h"
#include "shell/DTexts.h"
#include "support/GuiApplication.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using P = BarcodeDataProblem;

// A row keeps both C strings as bare pointers and copies nothing, so what they point to must live
// as long as the registered test parameters. String literals do.
struct Row {
    // Leaving out the last two arguments makes an accepted row. The constructor also lets
    // emplace_back build a row from separate arguments.
    Row(const char *symbologyName, QString datum, std::optional<P> refusal = std::nullopt,
        const char *reason = "")
        : type(symbologyName), data(std::move(datum)), problem(refusal), message(reason)
    {
    }
    // Passed on as the look's type name. An unknown name is drawn as Code128, as a test further
    // down shows, so a misspelt name here would test the wrong symbology.
    const char *type;
    QString data;
    std::optional<P> problem; // nothing: the standard accepts it
    // For refused rows, a piece of the English toast message.
    const char *message;
};

// A short readable name for the test list: symbology, and the data's start
// in plain ASCII.
void PrintTo(const Row &row, std::ostream *os)
{
    // The range check runs per UTF-16 unit and starts at 0x21, so a space is replaced too: "Größe
    // 10 °" is listed as "Gr__e_10__", followed by its size, 10. The size is that of the whole
    // datum, not of the 16 characters shown.
    QString shown = row.data.left(16);
    for (QChar &c : shown) {
        if (c.unicode() < 0x21 || c.unicode() > 0x7E)
            c = QLatin1Char('_');
    }
    *os << row.type << ' ' << (row.data.isEmpty() ? "(empty)" : shown.toStdString())
        << (row.data.size() > 16 ? "..." : "") << ' ' << row.data.size();
}

// Gives data of an exact length for the rows on either side of a length limit: "1" taken 122 times
// is 122 characters.
QString repeated(const char *piece, int times)
{
    return QString::fromLatin1(piece).repeated(times);
}

// Drawn at one pixel per unit: how many pixels are black and how many red.
struct Drawing {
    int black = 0;
    int red = 0;
};

// Builds its own widget from the look and paints it into an image of the widget's rounded box
// size, so the counts grow with the look's width and height.
Drawing draw(const BarcodeLook &look)
{
    const BarcodeWidgetClass view(look);
    QImage image(view.boxSize().toSize(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels; without the fill, leftovers could be counted as black
    // or red.
    image.fill(Qt::white);
    QPainter painter(&image);
    view.paint(painter);
    painter.end();
    Drawing drawing;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Red has to be tested first: qGray weighs the channels 11, 16 and 5 out of 32, so
            // pure red gives 255 * 11 / 32 = 87, which would pass the black test below 100. Pale
            // edge pixels match neither branch and are not counted.
            if (c.red() > 180 && c.green() < 90 && c.blue() < 90)
                ++drawing.red;
            else if (qGray(c.rgb()) < 100)
                ++drawing.black;
        }
    }
    return drawing;
}

class BarcodeData : public testing::TestWithParam<Row> {
  protected:
    // Fonts and text painting need a GUI application, so the fixture sees to it before a test body
    // runs.
    BarcodeData() { ensureGuiApplication(); }
};

// The rendering is examined on one widget and the pixels on a second one that draw() makes from
// the same look. Accepted rows return early; the rest of the body is for refused rows.
TEST_P(BarcodeData, acceptedDataDrawsRefusedDataShowsTheErrorAndWhy)
{
    const Row &row = GetParam();
    BarcodeLook look;
    look.data = row.data;
    look.typeName = QString::fromLatin1(row.type);
    // The pixel thresholds below belong to this size at one pixel per unit; a smaller look would
    // need lower ones.
    look.width = 500;
    look.height = 120;
    const BarcodeWidgetClass view(look);
    const BarcodeRendering &rendering = view.rendering();
    const Drawing drawing = draw(look);

    if (!row.problem) {
        // The streamed message dereferences the error, which is sound because it is evaluated only
        // when the assertion fails, and then the error is set.
        ASSERT_FALSE(rendering.error)
            << barcodeFormatMessage(*rendering.error, DTexts(QStringLiteral("en"))).toStdString();
        EXPECT_TRUE(rendering.symbol);
        EXPECT_GT(drawing.black, 500);
        // Exactly none: a single red pixel would mean that some of the error presentation was
        // drawn over an accepted symbol.
        EXPECT_EQ(drawing.red, 0);
        return;
    }
    // An ASSERT and not an EXPECT, since the lines below dereference the error.
    ASSERT_TRUE(rendering.error);
    EXPECT_FALSE(rendering.symbol);
    EXPECT_EQ(rendering.error->problem, *row.problem);
    EXPECT_GT(drawing.red, 100) << "the red caption";
    const QString english = barcodeFormatMessage(*rendering.error, DTexts(QStringLiteral("en")));
    const QString chinese = barcodeFormatMessage(*rendering.error, DTexts(QStringLiteral("zh")));
    // A piece is enough to match. A refused row without a reason would pass here whatever the
    // message says, because each string contains the empty one.
    EXPECT_TRUE(english.contains(QString::fromUtf8(row.message))) << english.toStdString();
    // Catches a placeholder such as %1 that was left unfilled. A refused row whose message quotes
    // a '%' from its data would fail here as well.
    EXPECT_FALSE(english.contains(QLatin1Char('%'))) << english.toStdString();
    EXPECT_FALSE(chinese.isEmpty());
    // For P::Refused the two languages are allowed to give the same text; for the other problems
    // the Chinese message has to differ.
    if (row.problem != P::Refused) {
        EXPECT_NE(english, chinese);
    }
}

// Check digits: UPC-A 03600029145|2, EAN-13 400638133393|1, EAN-8 9638507|4.
INSTANTIATE_TEST_SUITE_P(
    Code128, BarcodeData,
    testing::Values(Row{"Code128", QStringLiteral("1234")},
                    Row{"Code128", QStringLiteral("Hello, World! ~{}")},
                    Row{"Code128", QStringLiteral("Größe 10 °")},
                    Row{"Code128", QStringLiteral("Größe\x7F \x1D é")},
                    Row{"Code128", QStringLiteral("line\nbreak"), P::ControlCharacter,
                        "Code128 data cannot hold a tab or a line break "
                        "(character 5)"},
                    Row{"Code128", QStringLiteral("tab\tand é"), P::ControlCharacter,
                        "(character 4)"},
                    Row{"Code128", QStringLiteral("1234\r"), P::ControlCharacter, "(character 5)"},
                    Row{"Code128", repeated("1", 120)}, // 60 symbol characters
                    Row{"Code128", QString(), P::Empty, "no data"},
                    Row{"Code128", QStringLiteral("标签"), P::InvalidCharacter,
                        "Code128 cannot encode “标” (character 1)"},
                    Row{"Code128", repeated("1", 122), P::Refused, "too long"}));

// Worked check digit for 03600029145: the digits in odd places sum to 14, times 3 is 42, the
// others add 16, and 58 needs 2 to reach 60. The row with '+' is 14 characters long and still
// reports the character, so characters are judged before the length.
INSTANTIATE_TEST_SUITE_P(
    UpcA, BarcodeData,
    testing::Values(Row{"UPC-A", QStringLiteral("03600029145")},
                    Row{"UPC-A", QStringLiteral("036000291452")},
                    Row{"UPC-A", QStringLiteral("036000291453"), P::WrongCheckDigit,
                        "the check digit is 3 but should be 2"},
                    Row{"UPC-A", QStringLiteral("1234"), P::WrongLength,
                        "UPC-A needs 11 digits, or 12 with the check digit, not 4"},
                    Row{"UPC-A", QStringLiteral("0360002914521"), P::WrongLength, "not 13"},
                    Row{"UPC-A", QStringLiteral("0360002914A"), P::InvalidCharacter,
                        "“A” (character 11)"},
                    Row{"UPC-A", QStringLiteral("03600029145+12"), P::InvalidCharacter, "“+”"},
                    Row{"UPC-A", QString(), P::Empty, "no data"}));

// For 9638507 the sum is 3 * (9 + 3 + 5 + 7) + (6 + 8 + 0) = 86, so the check digit is 4. "963
// 507" has the right length of 7 and fails for its space alone.
INSTANTIATE_TEST_SUITE_P(
    Ean8, BarcodeData,
    testing::Values(Row{"EAN-8", QStringLiteral("9638507")},
                    Row{"EAN-8", QStringLiteral("96385074")},
                    Row{"EAN-8", QStringLiteral("96385070"), P::WrongCheckDigit, "should be 4"},
                    Row{"EAN-8", QStringLiteral("1234"), P::WrongLength,
                        "EAN-8 needs 7 digits, or 8 with the check digit, not 4"},
                    Row{"EAN-8", QStringLiteral("963850745"), P::WrongLength, "not 9"},
                    Row{"EAN-8", QStringLiteral("963 507"), P::InvalidCharacter, "“ ”"},
                    Row{"EAN-8", QString(), P::Empty, "no data"}));

// The full-width ３ is a digit in Unicode and makes up the right length of 12, yet only ASCII
// digits pass. The row ending in a tab is 13 characters long and reports the control character,
// not a wrong digit or length. 96385074 is good EAN-8 data but too short here.
INSTANTIATE_TEST_SUITE_P(
    Ean13, BarcodeData,
    testing::Values(Row{"EAN-13", QStringLiteral("400638133393")},
                    Row{"EAN-13", QStringLiteral("4006381333931")},
                    Row{"EAN-13", QStringLiteral("4006381333932"), P::WrongCheckDigit,
                        "the check digit is 2 but should be 1"},
                    Row{"EAN-13", QStringLiteral("1234"), P::WrongLength,
                        "EAN-13 needs 12 digits, or 13 with the check digit, not 4"},
                    Row{"EAN-13", QStringLiteral("96385074"), P::WrongLength, "not 8"},
                    Row{"EAN-13", QStringLiteral("40063813339３"), P::InvalidCharacter, "“３”"},
                    Row{"EAN-13", QStringLiteral("400638133393\t"), P::ControlCharacter,
                        "EAN-13 data cannot hold a tab or a line break (character 13)"},
                    Row{"EAN-13", QString(), P::Empty, "no data"}));

// Lower case and the escape character are accepted while a line break is refused, so not each
// control character is a problem here. 107 letters is the last length that fits and 108 the first
// that does not.
INSTANTIATE_TEST_SUITE_P(
    Code93, BarcodeData,
    testing::Values(Row{"Code93", QStringLiteral("CODE 93-$/+%.")},
                    Row{"Code93", QStringLiteral("full ascii: a~{}\x1B")},
                    Row{"Code93", QStringLiteral("line\nbreak"), P::ControlCharacter,
                        "Code93 data cannot hold a tab or a line break"},
                    Row{"Code93", repeated("A", 107)},
                    Row{"Code93", repeated("A", 108), P::Refused, "too long"},
                    Row{"Code93", QStringLiteral("é"), P::InvalidCharacter, "“é”"},
                    Row{"Code93", QString(), P::Empty, "no data"}));

// Unlike the Code93 rows, lower case is refused: "Code39" fails at its second character. The
// asterisk is refused because Code 39 uses it as its start and stop character. The length limit
// lies between 85 and 86.
INSTANTIATE_TEST_SUITE_P(
    Code39, BarcodeData,
    testing::Values(Row{"Code39", QStringLiteral("CODE 39-$/+%.")},
                    Row{"Code39", repeated("7", 85)},
                    Row{"Code39", repeated("7", 86), P::Refused, "too long"},
                    Row{"Code39", QStringLiteral("Code39"), P::InvalidCharacter,
                        "Code39 cannot encode “o” (character 2)"},
                    Row{"Code39", QStringLiteral("A*B"), P::InvalidCharacter, "“*”"},
                    Row{"Code39", QString(), P::Empty, "no data"}));

// Start and stop letters come as a pair or not at all, and a lone "A" cannot serve as both. A
// letter in the middle counts as an invalid character instead of an unpaired one. The letters
// count towards the length: 58 digits and two letters make 60 and fit, 61 do not.
INSTANTIATE_TEST_SUITE_P(
    Codabar, BarcodeData,
    testing::Values(
        Row{"CodeBar", QStringLiteral("1234")}, Row{"CodeBar", QStringLiteral("A40156B")},
        Row{"CodeBar", QStringLiteral("C-$:/.+D")},
        Row{"CodeBar", QStringLiteral("A") + repeated("1", 58) + QStringLiteral("B")},
        Row{"CodeBar", QStringLiteral("A") + repeated("1", 59) + QStringLiteral("B"), P::Refused,
            "too long"},
        Row{"CodeBar", QStringLiteral("A1234"), P::UnpairedStartStop,
            "starts and ends with one of A, B, C, D"},
        Row{"CodeBar", QStringLiteral("1234B"), P::UnpairedStartStop, "A, B, C, D"},
        Row{"CodeBar", QStringLiteral("A"), P::UnpairedStartStop, "A, B, C, D"},
        Row{"CodeBar", QStringLiteral("12A34"), P::InvalidCharacter, "“A” (character 3)"},
        Row{"CodeBar", QStringLiteral("a1234b"), P::InvalidCharacter, "“a” (character 1)"},
        Row{"CodeBar", QStringLiteral("A12x4B"), P::InvalidCharacter, "“x” (character 4)"},
        Row{"CodeBar", QStringLiteral("A1234B\n"), P::ControlCharacter, "(character 7)"},
        Row{"CodeBar", QString(), P::Empty, "no data"}));

// Accepted data here; read back from the print in the end-to-end test.
std::vector<Row> tradeAndLogisticsRows()
{
    // The number-only symbologies appear with and without their check digit. UPC-E 1234567 stands
    // for 12345600007, whose sum is 3 * 16 + 12 = 60, so its check digit is 0 and 12345670 is
    // accepted. ITF-14 1234567890123 sums to 3 * 29 + 22 = 109, which gives 1.
    std::vector<Row> rows = {
        Row{"DataMatrix", QStringLiteral("Größe 标签")},
        Row{"GS1 DataMatrix", QStringLiteral("[01]09506000134352[10]ABC123")},
        Row{"GS1-128", QStringLiteral("[01]09506000134352[10]ABC123")},
        Row{"PDF417", QStringLiteral("Größe 标签")},
        Row{"Aztec", QStringLiteral("Größe 标签")},
        Row{"ITF-14", QStringLiteral("1234567890123")},
        Row{"ITF-14", QStringLiteral("12345678901231")},
        Row{"UPC-E", QStringLiteral("123456")},
        Row{"UPC-E", QStringLiteral("1234567")},
        Row{"UPC-E", QStringLiteral("12345670")},
    };
    // The refused rows come from a shared list and join the accepted ones, so one suite runs both
    // kinds through the same test body.
    for (const RefusedSymbolDatum &refused : refusedTradeSymbolData())
        rows.emplace_back(refused.type, refused.data, refused.problem, refused.reason);
    return rows;
}

INSTANTIATE_TEST_SUITE_P(TradeAndLogistics, BarcodeData,
                         testing::ValuesIn(tradeAndLogisticsRows()));

// The input excludes the check digit. Weights 3 and 1 alternate from the right, so a 7-digit
// number starts with weight 3 and a 12-digit one with 1. For 590123412345 that is 17 + 3 * 22 =
// 83, hence 7.
TEST(BarcodeCheckDigit, eanAndUpcDigitsComeOutAsTheStandardsExamples)
{
    EXPECT_EQ(eanCheckDigit(u"03600029145"), QLatin1Char('2'));
    EXPECT_EQ(eanCheckDigit(u"400638133393"), QLatin1Char('1'));
    EXPECT_EQ(eanCheckDigit(u"9638507"), QLatin1Char('4'));
    EXPECT_EQ(eanCheckDigit(u"590123412345"), QLatin1Char('7'));
}

TEST(BarcodeSymbologies, unknownNamesDrawAsCode128AndShortEanInputIsNotPadded)
{
    EXPECT_EQ(symbologyForName(QStringLiteral("Damaged")), BarcodeSymbology::Code128);
    // The panel tests expect the same number of entries in the type menu, so a new symbology
    // changes both places.
    EXPECT_EQ(barcodeTypeNames().size(), 14);
    // The encoder gets EAN-8 input as EAN-8, with its check digit.
    EXPECT_EQ(checkBarcodeData(BarcodeSymbology::Ean8, QStringLiteral("9638507")).encoderInput,
              QStringLiteral("96385074"));
    // Data without start and stop letters gets the pair A and B around it before it reaches the
    // encoder.
    EXPECT_EQ(checkBarcodeData(BarcodeSymbology::Codabar, QStringLiteral("1234")).encoderInput,
              QStringLiteral("A1234B"));
    // The encoder adds ITF-14's check digit itself and takes UPC-E's number
    // system from the data.
    EXPECT_EQ(
        checkBarcodeData(BarcodeSymbology::Itf14, QStringLiteral("12345678901231")).encoderInput,
        QStringLiteral("1234567890123"));
    // Six digits carry no number system, so a 0 is put in front.
    EXPECT_EQ(checkBarcodeData(BarcodeSymbology::UpcE, QStringLiteral("123456")).encoderInput,
              QStringLiteral("0123456"));
}

// EAN-13 refuses both data. Code128 can encode "1234", so bars lie under the caption; it cannot
// encode Chinese characters, so the caption stands alone.
TEST(BarcodeErrorPresentation, codeOneTwentyEightOfTheDataLiesUnderTheCaptionWhenItCan)
{
    ensureGuiApplication();
    BarcodeLook look;
    look.data = QStringLiteral("1234");
    look.typeName = QStringLiteral("EAN-13");
    EXPECT_TRUE(BarcodeWidgetClass(look).rendering().fallback);
    // The look keeps its default size here, which is why this threshold is lower than the one for
    // accepted symbols.
    EXPECT_GT(draw(look).black, 300);

    look.data = QStringLiteral("标签");
    EXPECT_FALSE(BarcodeWidgetClass(look).rendering().fallback);
    const Drawing onlyCaption = draw(look);
    EXPECT_GT(onlyCaption.red, 100);
    EXPECT_LT(onlyCaption.black, 50);
}

} // namespace
