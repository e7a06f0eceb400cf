// SPDX-License-Identifier: Apache-2.0
#include "elements/text/LongWordBreaks.h"
#include "elements/text/TextEditingProvider.h"
#include "elements/text/TextWidgetClass.h"
#include "label/CommonFunctionProvider.h"
#include "label/ElementFont.h"
#include "label/model/LabelModel.h"
#include "support/GuiApplication.h"

#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

// Both providers work on one model, so a selection made through common decides which element texts
// edits. The tests read the results directly from the model.
class TextElement : public testing::Test {
  protected:
    TextElement()
    {
        // Only the signals of texts are counted; a change made through common does not raise the
        // number.
        QObject::connect(&texts, &ObservableState::changed, [this] { ++notifications; });
    }

    void addTexts(int count)
    {
        for (int i = 0; i < count; ++i)
            texts.generateTextCode(QStringLiteral("en"));
    }

    // The providers are constructed with the model, so it is declared before them and destroyed
    // after them.
    LabelModel model;
    TextEditingProvider texts{model};
    CommonFunctionProvider common{model};
    int notifications = 0;
};

TEST_F(TextElement, aNewTextIsSelectedWithItsDefaultsAndAnEmptyFocusedTextBox)
{
    texts.setShowTextEditingWidget();
    texts.generateTextCode(QStringLiteral("en"));

    const TextGroup &group = model.text;
    ASSERT_EQ(group.size(), 1);
    EXPECT_EQ(group.textCodes[0], QStringLiteral("Input Text What You Want"));
    EXPECT_EQ(group.textCodeOffsets[0], QPointF(0, 5));
    EXPECT_EQ(group.updateTextWidthSize[0], 200.0);
    EXPECT_EQ(group.updateTextFontSize[0], 25.0);
    EXPECT_EQ(group.updateTextAlignment[0], TextAlignment::Left);
    // The alignment is stored twice, as a value and as four toggles, and the two have to agree.
    EXPECT_TRUE(group.alignLeft[0]);
    EXPECT_FALSE(group.alignCenter[0] || group.alignRight[0] || group.alignStraight[0]);
    EXPECT_FALSE(group.updateTextBold[0] || group.updateTextItalic[0] ||
                 group.updateTextUnderline[0] || group.updateTextStrikeThrough[0]);
    EXPECT_EQ(group.textContainerRotations[0], 0.0);
    EXPECT_TRUE(group.textFocusNodes[0]->hasFocusRequest());
    // The default text stands on the label only; the text box starts empty, so typing does not
    // have to clear it first.
    EXPECT_TRUE(group.textControllers[0]->text.isEmpty());
    EXPECT_TRUE(group.showTextEditingWidget);
    EXPECT_TRUE(group.textBorderFlag);
    EXPECT_TRUE(group.showTextDataInput);
    EXPECT_EQ(group.selectedTextCodeIndex, 0);
    // One notification for showing the widget and one for adding the text.
    EXPECT_EQ(notifications, 2);
}

TEST_F(TextElement, aChineseInterfaceGetsTheChineseDefaultText)
{
    texts.generateTextCode(QStringLiteral("zh"));
    EXPECT_EQ(model.text.textCodes[0], QStringLiteral("输入您想要的文字"));
}

TEST_F(TextElement, newTextsStepDownTheCanvasAndTheLastOneIsSelected)
{
    addTexts(3);
    // Each new text starts 5 units below the one before, at the same left edge.
    EXPECT_EQ(model.text.textCodeOffsets.toList(), (QList<QPointF>{{0, 5}, {0, 10}, {0, 15}}));
    EXPECT_EQ(model.text.selectedTextCodeIndex, 2);
}

TEST_F(TextElement, typingReplacesTheTextOfTheSelectedElement)
{
    addTexts(2);
    // Adding leaves the last text selected, so the first is selected here to show that typing
    // follows the selection and not the newest element.
    common.showBorderContainerFlag(ElementKind::Text, 0);
    texts.updateTextInputData(QStringLiteral("A"));
    EXPECT_EQ(model.text.textCodes[0], QStringLiteral("A"));
    EXPECT_EQ(model.text.textCodes[1], QStringLiteral("Input Text What You Want"));
}

TEST_F(TextElement, exactlyTheChosenAlignToggleIsOn)
{
    addTexts(1);
    // The second press chooses the alignment that is already set. It must stay on, as these
    // buttons act as a choice of one and do not flip.
    for (int press = 0; press < 2; ++press) {
        texts.changeAlignment(TextAlignment::Justify);
        EXPECT_EQ(model.text.updateTextAlignment[0], TextAlignment::Justify);
        EXPECT_TRUE(model.text.alignStraight[0]);
        EXPECT_FALSE(model.text.alignLeft[0] || model.text.alignCenter[0] ||
                     model.text.alignRight[0]);
    }
    texts.changeAlignment(TextAlignment::Center);
    EXPECT_TRUE(model.text.alignCenter[0]);
    EXPECT_FALSE(model.text.alignStraight[0]);
}

TEST_F(TextElement, theHandleWidensOnlyTheSelectedTextAndNeverBelowTwenty)
{
    addTexts(2);
    // From the default width of 200 the drag would give -100, so the width stops at 20.
    texts.handleResizeGesture({-300, 40}, 1);
    EXPECT_EQ(model.text.updateTextWidthSize[1], 20.0);
    // The next drag continues from the limited width: 20 + 35.5 = 55.5.
    texts.handleResizeGesture({35.5, 0}, 1);
    EXPECT_EQ(model.text.updateTextWidthSize[1], 55.5);

    // Text 1 is selected, so a drag reported for text 0 leaves its width at 200.
    texts.handleResizeGesture({50, 0}, 0);
    EXPECT_EQ(model.text.updateTextWidthSize[0], 200.0);
    // Two additions and three drags; the drag that changed nothing still notifies.
    EXPECT_EQ(notifications, 2 + 3);
}

TEST_F(TextElement, deletingShiftsTheLaterTextsAndKeepsTheSelectedIndex)
{
    addTexts(2);
    model.text.textCodes[1] = QStringLiteral("second");
    texts.deleteTextCode(0);
    EXPECT_EQ(model.text.size(), 1);
    EXPECT_EQ(model.text.textCodes[0], QStringLiteral("second"));
    // The remaining text keeps its own offset, which shows that the offset list is shortened at
    // the same index as the list of texts.
    EXPECT_EQ(model.text.textCodeOffsets[0], QPointF(0, 10));
    // The index is now past the end of a list of one. The two flags below are off, so code that
    // uses the index has to look at more than its value.
    EXPECT_EQ(model.text.selectedTextCodeIndex, 1);
    EXPECT_FALSE(model.text.textBorderFlag);
    EXPECT_FALSE(model.text.showTextDataInput);
}

TEST_F(TextElement, deletingOutsideTheListRemovesNothingButUnselects)
{
    addTexts(1);
    const int before = notifications;
    // One index just past the end and one below zero. Both leave the list alone, yet each call
    // clears the selection flags and notifies once.
    texts.deleteTextCode(1);
    texts.deleteTextCode(-1);
    EXPECT_EQ(model.text.size(), 1);
    EXPECT_FALSE(model.text.textBorderFlag);
    EXPECT_FALSE(model.text.showTextDataInput);
    EXPECT_EQ(notifications, before + 2);
}

TEST_F(TextElement, editingWithoutASelectedTextChangesNothing)
{
    // The lists are empty here, so an edit that used the selected index unchecked would read
    // outside them.
    texts.updateTextInputData(QStringLiteral("A"));
    texts.changeAlignment(TextAlignment::Right);
    EXPECT_EQ(model.text.size(), 0);
}

// Measuring and painting text with Qt fonts needs a GUI application, so the fixture makes sure of
// one before any view is built.
class TextView : public testing::Test {
  protected:
    TextView() { ensureGuiApplication(); }

    // Paints the view on a white image of its own box size and counts the pixels darker than
    // mid-grey, a measure of how much ink a style adds.
    static int darkPixels(const TextWidgetClass &view)
    {
        const QSize size = view.boxSize().toSize();
        QImage image(size, QImage::Format_RGB32);
        // A new QImage has undefined contents, so without the fill stray pixels could be counted.
        image.fill(Qt::white);
        QPainter painter(&image);
        view.paint(painter);
        // The painter is ended before the pixels are read, so that the drawing is complete.
        painter.end();
        int count = 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x)
                count += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
        return count;
    }
};

TEST_F(TextView, theBoxIsAtLeastThirtyHighAndGrowsWithTheWrappedText)
{
    TextLook look;
    look.text = QStringLiteral("A");
    look.fontSize = 10;
    // One line at size 10 needs less than the minimum, so the height is 30 and the width stays at
    // the default 200.
    EXPECT_EQ(TextWidgetClass(look).boxSize(), QSizeF(200, 30));

    look.fontSize = 25;
    const double oneLine = TextWidgetClass(look).boxSize().height();
    look.text = QStringLiteral("Input Text What You Want Input Text What You Want");
    const QSizeF wrapped = TextWidgetClass(look).boxSize();
    EXPECT_EQ(wrapped.width(), 200);
    // The one-line height includes the border, which a second line does not repeat. A little is
    // therefore taken off before doubling.
    EXPECT_GE(wrapped.height(), 2 * (oneLine - 4));

    look.text = QStringLiteral("A\nB\nC");
    EXPECT_GE(TextWidgetClass(look).boxSize().height(), 3 * (oneLine - 4));

    // A word without spaces in a width of 20 must break inside itself, or it would stay one line
    // high.
    look.text = QStringLiteral("Unbreakableunbreakableunbreakable");
    look.width = 20;
    EXPECT_GT(TextWidgetClass(look).boxSize().height(), oneLine);
}

TEST_F(TextView, styleFlagsChangeTheDrawing)
{
    TextLook plain;
    plain.text = QStringLiteral("Label");
    const int plainDark = darkPixels(TextWidgetClass(plain));
    // Makes sure the plain text is really drawn, so that the comparisons below are not made with a
    // blank image.
    EXPECT_GT(plainDark, 50);

    TextLook bold = plain;
    bold.bold = true;
    EXPECT_GT(darkPixels(TextWidgetClass(bold)), plainDark);

    TextLook underlined = plain;
    underlined.underline = true;
    underlined.strikeThrough = true; // underline wins
    TextLook struck = plain;
    struck.strikeThrough = true;
    EXPECT_GT(darkPixels(TextWidgetClass(underlined)), plainDark);
    EXPECT_GT(darkPixels(TextWidgetClass(struck)), plainDark);
}

TEST_F(TextView, alignmentPlacesTheLineInTheBox)
{
    // Scans column by column from the left and returns the first with a dark pixel, which is where
    // the line of text starts; -1 means nothing was drawn.
    const auto firstDarkColumn = [](TextAlignment alignment) {
        TextLook look;
        look.text = QStringLiteral("ab");
        look.alignment = alignment;
        TextWidgetClass view(look);
        QImage image(view.boxSize().toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        view.paint(painter);
        painter.end();
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                if (qGray(image.pixel(x, y)) < 128)
                    return x;
            }
        }
        return -1;
    };
    const int left = firstDarkColumn(TextAlignment::Left);
    const int centre = firstDarkColumn(TextAlignment::Center);
    const int right = firstDarkColumn(TextAlignment::Right);
    EXPECT_LT(left, 10);
    // In a box 200 wide the middle is at 100, so a short centred line starts a little before it,
    // and a right-aligned one starts well beyond.
    EXPECT_GT(centre, 80);
    EXPECT_LT(centre, 100);
    EXPECT_GT(right, 150);
}

} // namespace

// A long word may be broken between any two of its graphemes, so its lines
// are found at once; nothing else of the text changes.
TEST(LongWordBreaks, OnlyLongWordsGetBreaksAndOnlyBetweenGraphemes)
{
    const QChar zeroWidthSpace(0x200B);
    const QString shortWords = QStringLiteral("Fresh bread ").repeated(40);
    // The text is 480 characters long but its words are short: the length of a word decides, not
    // that of the text.
    EXPECT_EQ(withBreaksInLongWords(shortWords), shortWords);

    const QString word = QString(300, QLatin1Char('a'));
    const QString text = QStringLiteral("Best before ") + word + QStringLiteral(" today");
    const QString broken = withBreaksInLongWords(text);
    // 300 letters have 299 gaps between them. The two checks below show that no break is put
    // before the first letter or after the last.
    EXPECT_EQ(broken.count(zeroWidthSpace), 299);
    EXPECT_TRUE(broken.startsWith(QStringLiteral("Best before a")));
    EXPECT_TRUE(broken.endsWith(QStringLiteral("a today")));
    QString restored = broken;
    EXPECT_EQ(restored.remove(zeroWidthSpace), text);

    // An accent stays with its letter; a character outside the basic plane
    // is never split.
    const QString accented = QStringLiteral("e\u0301").repeated(200);
    const QString brokenAccented = withBreaksInLongWords(accented);
    // Each of the 200 graphemes is a letter and a combining accent, so there are 199 gaps and not
    // 399.
    EXPECT_EQ(brokenAccented.count(zeroWidthSpace), 199);
    EXPECT_FALSE(brokenAccented.contains(QStringLiteral("e\u200B")));
    const QString faces = QString::fromUcs4(U"\U0001D400").repeated(200);
    const QString brokenFaces = withBreaksInLongWords(faces);
    EXPECT_EQ(brokenFaces.count(zeroWidthSpace), 199);
    // This character takes two UTF-16 units. A break between them would leave a high surrogate
    // without its low one, so every pair is checked.
    for (qsizetype i = 0; i + 1 < brokenFaces.size(); ++i) {
        if (brokenFaces[i].isHighSurrogate()) {
            EXPECT_TRUE(brokenFaces[i + 1].isLowSurrogate()) << i;
        }
    }
}

// The breaks change nothing that shows: a long word wraps into the lines it
// took before.
TEST_F(TextView, aLongWordWrapsIntoTheSameLinesAsBefore)
{
    TextLook look;
    look.text = QString(3000, QLatin1Char('w'));
    // The expected height comes from a layout of the untouched text, without inserted breaks, in
    // the same font and wrapping width as the view.
    QTextLayout plain(look.text, elementFont(look.fontSize, false, false, false, false));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    plain.setTextOption(option);
    plain.beginLayout();
    double height = 0;
    // createLine() returns an invalid line once all the text is laid out, which ends the loop.
    for (QTextLine line = plain.createLine(); line.isValid(); line = plain.createLine()) {
        // The border takes its width from both sides, so the text wraps in what is left; the same
        // two borders are added to the height below.
        line.setLineWidth(look.width - 2 * TextWidgetClass::kBorderWidth);
        height += line.height();
    }
    plain.endLayout();
    EXPECT_DOUBLE_EQ(TextWidgetClass(look).boxSize().height(),
                     height + 2 * TextWidgetClass::kBorderWidth);
}
