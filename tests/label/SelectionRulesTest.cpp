// SPDX-License-Identifier: Apache-2.0
#include "label/CommonFunctionProvider.h"
#include "support/LabelModelFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Drives a CommonFunctionProvider and reads the results back from the LabelModel it works on. The
// tests fill the model with a number of elements per kind, select by touch or by setting the flags
// directly, then move, rotate, restyle or look for the element to delete. Two selection modes run
// through them: normally a touch selects one kind alone, while lockWidget(true) starts a
// multi-selection that collects touched elements. When several kinds are selected, operations on a
// single element go by a fixed order of kinds and not by the order of touches.
constexpr double kPi = std::numbers::pi;

// The numbers given to appendElements in the tests are counts per kind, in the order text,
// barcode, QR code, image, shape, emoji, table; kinds left off the end get none.
class SelectionRules : public testing::Test {
  protected:
    SelectionRules()
    {
        QObject::connect(&common, &ObservableState::changed, [this] { ++notifications; });
    }

    // Returns the flagged kind and records a failure unless exactly one is flagged. With none
    // flagged it returns Text, so the result means something only when the check held.
    ElementKind selectedKindOnly() const
    {
        int selected = 0;
        ElementKind kind = ElementKind::Text;
        for (ElementKind each : kCombinedOrder) {
            if (model.selectedFlag(each)) {
                ++selected;
                kind = each;
            }
        }
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
        // compile in a function that returns one.
        EXPECT_EQ(selected, 1);
        return kind;
    }

    QList<ElementKind> openPanels() const
    {
        QList<ElementKind> kinds;
        for (ElementKind each : kCombinedOrder) {
            // panelFlag gives a null pointer for a kind that has no panel, so the pointer is
            // tested before its value.
            if (const bool *panel = model.panelFlag(each); panel && *panel)
                kinds.append(each);
        }
        return kinds;
    }

    // Declared before `common`, which is built from it and is destroyed first.
    LabelModel model;
    CommonFunctionProvider common{model};
    int notifications = 0;
};

TEST_F(SelectionRules, touchingAnElementSelectsItsKindAloneAndFocusesItsTextBox)
{
    appendElements(model, {1, 2});
    common.showBorderContainerFlag(ElementKind::Text, 0);
    // Clears an earlier request, so that the one checked below comes from the touch.
    model.barcode.brFocusNodes[1]->takeFocusRequest();

    common.showBorderContainerFlag(ElementKind::Barcode, 1);

    EXPECT_EQ(selectedKindOnly(), ElementKind::Barcode);
    EXPECT_EQ(model.barcode.selectedBarCodeIndex, 1);
    EXPECT_EQ(openPanels(), QList<ElementKind>{ElementKind::Barcode});
    EXPECT_TRUE(model.barcode.brFocusNodes[1]->hasFocusRequest());
    EXPECT_FALSE(model.barcode.brFocusNodes[0]->hasFocusRequest());
    // In single selection the list holds the index within the kind. Counted over all kinds,
    // barcode 1 would be 2, since one text comes before it.
    EXPECT_EQ(model.selectedWidgetIndices, QList<int>{1});
    EXPECT_TRUE(model.isHighlighted(ElementKind::Barcode, 1));
    EXPECT_FALSE(model.isHighlighted(ElementKind::Text, 0));
}

TEST_F(SelectionRules, selectingAKindWithoutPanelClosesTheOpenPanel)
{
    appendElements(model, {0, 0, 1, 1});
    common.showBorderContainerFlag(ElementKind::Qrcode, 0);
    ASSERT_EQ(openPanels(), QList<ElementKind>{ElementKind::Qrcode});

    common.showBorderContainerFlag(ElementKind::Image, 0);

    EXPECT_EQ(selectedKindOnly(), ElementKind::Image);
    EXPECT_TRUE(openPanels().isEmpty());
}

TEST_F(SelectionRules, addingSelectsTheNewKindAndEndsMultiSelection)
{
    appendElements(model, {0, 0, 1, 0, 1});
    common.showBorderContainerFlag(ElementKind::Qrcode, 0);
    common.lockWidget(true);
    // Puts an element into the multi-selection, so the empty list checked below is the work of
    // generateBorderOff.
    common.showBorderContainerFlag(ElementKind::Qrcode, 0);

    common.generateBorderOff(ElementKind::Shape, true);

    EXPECT_FALSE(model.lockWidgetFlag);
    EXPECT_TRUE(model.selectedWidgetIndices.isEmpty());
    EXPECT_EQ(selectedKindOnly(), ElementKind::Shape);
    EXPECT_EQ(openPanels(), QList<ElementKind>{ElementKind::Shape});

    // With false the same call selects nothing: it clears the flags of all kinds and closes the
    // panel.
    common.generateBorderOff(ElementKind::Shape, false);
    for (ElementKind kind : kCombinedOrder)
        EXPECT_FALSE(model.selectedFlag(kind));
    EXPECT_TRUE(openPanels().isEmpty());
}

TEST_F(SelectionRules, multiSelectionCollectsTappedElementsOnceAndDragsThemTogether)
{
    appendElements(model, {2, 1, 0, 2}); // 2 texts, 1 barcode, 0 QR codes, 2 images
    common.showBorderContainerFlag(ElementKind::Barcode, 0);
    common.lockWidget(true);
    // Entering multi-selection drops the flag of the element selected before; it is not carried
    // over into the collection.
    EXPECT_FALSE(model.selectedFlag(ElementKind::Barcode));

    common.showBorderContainerFlag(ElementKind::Text, 0);
    common.showBorderContainerFlag(ElementKind::Image, 1);
    common.showBorderContainerFlag(ElementKind::Text, 0);

    // In multi-selection the indices count over all kinds: text 0 is 0, and image 1 is 2 texts + 1
    // barcode + 0 QR codes + 1 = 4. The second tap on text 0 neither adds it again nor removes it.
    EXPECT_EQ(model.selectedWidgetIndices, (QList<int>{0, 4}));
    EXPECT_TRUE(model.selectedFlag(ElementKind::Text));
    EXPECT_TRUE(model.selectedFlag(ElementKind::Image));
    EXPECT_EQ(model.barcode.selectedBarCodeIndex, 0); // indices keep their values
    EXPECT_TRUE(model.isHighlighted(ElementKind::Image, 1));
    EXPECT_FALSE(model.isHighlighted(ElementKind::Image, 0));
    EXPECT_FALSE(model.showsResizeHandle(ElementKind::Image, 1));

    const QPointF text0 = model.text.textCodeOffsets[0];
    const QPointF image1 = model.image.imageOffsets[1];
    const QPointF text1 = model.text.textCodeOffsets[1];
    common.movingWidget({10, -5});
    EXPECT_EQ(model.text.textCodeOffsets[0], text0 + QPointF(10, -5));
    EXPECT_EQ(model.image.imageOffsets[1], image1 + QPointF(10, -5));
    // Text 1 is of a selected kind but was not tapped, so it stays; the drag goes by the collected
    // elements and not by the kind flags.
    EXPECT_EQ(model.text.textCodeOffsets[1], text1);

    common.lockWidget(false);
    EXPECT_TRUE(model.selectedWidgetIndices.isEmpty());
    for (ElementKind kind : kCombinedOrder)
        EXPECT_FALSE(model.selectedFlag(kind));
}

TEST_F(SelectionRules, aDragMovesTheSelectedElementOfTheFirstSelectedKind)
{
    appendElements(model, {1, 1});
    common.movingWidget({3, 4});
    EXPECT_EQ(model.text.textCodeOffsets[0], QPointF(0, 5)); // nothing selected

    common.showBorderContainerFlag(ElementKind::Barcode, 0);
    common.movingWidget({3, 4});
    common.movingWidget({-1, 1});
    // The drags add up: the barcode starts at (0, 10), and (3, 4) and (-1, 1) bring it to (2, 15).
    EXPECT_EQ(model.barcode.barCodeOffsets[0], QPointF(2, 15));
    EXPECT_EQ(model.text.textCodeOffsets[0], QPointF(0, 5));

    // Offsets are not limited to the canvas.
    common.movingWidget({-500, -500});
    EXPECT_EQ(model.barcode.barCodeOffsets[0], QPointF(-498, -485));
}

TEST_F(SelectionRules, clearingHighlightsKeepsThePanelAndTheMode)
{
    appendElements(model, {0, 0, 0, 0, 0, 0, 1});
    common.showBorderContainerFlag(ElementKind::Table, 0);
    // Marks cells in all three places that hold a cell selection, the two flags and the index
    // list, because clearing has to reset each of them.
    model.table.tablesCells[0][4].isTapped = true;
    model.table.tablesCells[0][5].isLongPressed = true;
    model.table.tablesSelectedCells[0] = {4, 5};

    common.clearAllBorder();

    EXPECT_FALSE(model.selectedFlag(ElementKind::Table));
    EXPECT_EQ(openPanels(), QList<ElementKind>{ElementKind::Table});
    EXPECT_TRUE(model.selectedWidgetIndices.isEmpty());
    for (const GridCell &cell : model.table.tablesCells[0])
        EXPECT_FALSE(cell.isTapped || cell.isLongPressed);
    EXPECT_TRUE(model.table.tablesSelectedCells[0].isEmpty());
}

TEST_F(SelectionRules, rotateTurnsAQuarterTurnAtATimeAndComesBackAfterFour)
{
    appendElements(model, {1});
    common.showBorderContainerFlag(ElementKind::Text, 0);
    // A turn subtracts a quarter, but half a turn is stored as +pi and not -pi. The comparison is
    // exact, so the results must be these very values, without rounding error adding up over the
    // turns.
    const QList<double> expected = {-kPi / 2, kPi, kPi / 2, 0.0};
    for (double angle : expected) {
        common.rotateSelectedElement();
        EXPECT_EQ(model.text.textContainerRotations[0], angle);
    }

    // 0.3 is none of the four quarter positions, so a turn leaves it as it is instead of rounding
    // it to one.
    model.text.textContainerRotations[0] = 0.3;
    common.rotateSelectedElement();
    EXPECT_EQ(model.text.textContainerRotations[0], 0.3);
}

TEST_F(SelectionRules, rotateIgnoresQrCodesShapesAndTables)
{
    appendElements(model, {0, 0, 1, 0, 1, 0, 1});
    for (ElementKind kind : {ElementKind::Qrcode, ElementKind::Shape, ElementKind::Table}) {
        common.showBorderContainerFlag(kind, 0);
        common.rotateSelectedElement();
    }
    EXPECT_EQ(model.shape.shapeCodesContainerRotations[0], 0.0);
}

TEST_F(SelectionRules, rotateTakesTheFirstOfTextBarcodeImageIcon)
{
    appendElements(model, {1, 1, 0, 1, 0, 1});
    common.showBorderContainerFlag(ElementKind::Image, 0);
    common.showBorderContainerFlag(ElementKind::Emoji, 0);
    common.lockWidget(true);
    // The icon is tapped before the image, yet the image is the one that turns: the order of kinds
    // decides.
    common.showBorderContainerFlag(ElementKind::Emoji, 0);
    common.showBorderContainerFlag(ElementKind::Image, 0);
    common.rotateSelectedElement();
    EXPECT_EQ(model.image.imageCodesContainerRotations[0], -kPi / 2);
    EXPECT_EQ(model.emoji.emojiCodesContainerRotations[0], 0.0);
}

TEST_F(SelectionRules, deleteTakesTheSelectedElementOfTheFirstSelectedKind)
{
    appendElements(model, {2, 2, 2, 2, 2, 2, 2});
    EXPECT_FALSE(common.elementToDelete());

    // The flags are set directly because a touch in single selection would leave only one kind
    // flagged.
    model.selectedFlag(ElementKind::Table) = true;
    model.selectedIndex(ElementKind::Table) = 1;
    model.selectedFlag(ElementKind::Shape) = true;
    model.selectedIndex(ElementKind::Shape) = 0;
    // Shape comes before Table in the order of kinds, although Table was flagged first; QR code,
    // flagged next, comes before both.
    EXPECT_EQ(common.elementToDelete(), (ElementRef{ElementKind::Shape, 0}));

    model.selectedFlag(ElementKind::Qrcode) = true;
    model.selectedIndex(ElementKind::Qrcode) = 1;
    EXPECT_EQ(common.elementToDelete(), (ElementRef{ElementKind::Qrcode, 1}));
}

TEST_F(SelectionRules, underlineAndStrikeThroughExcludeEachOther)
{
    appendElements(model, {1});
    TextGroup &texts = model.text;
    // The toggle calls take no on or off argument: the value put in the matching `last` member
    // beforehand is what they write to the element.
    common.lastUnderline = true;
    common.toggleTextUnderline(texts.updateTextUnderline, texts.updateTextStrikeThrough, 0);
    common.lastStrikeThrough = true;
    common.toggleStrikeThrough(texts.updateTextUnderline, texts.updateTextStrikeThrough, 0);
    EXPECT_FALSE(texts.updateTextUnderline[0]);
    EXPECT_TRUE(texts.updateTextStrikeThrough[0]);

    common.lastUnderline = false;
    common.toggleTextUnderline(texts.updateTextUnderline, texts.updateTextStrikeThrough, 0);
    EXPECT_TRUE(texts.updateTextStrikeThrough[0]); // turning one off clears only itself

    common.lastBold = true;
    common.toggleBold(texts.updateTextBold, 0);
    common.lastItalic = true;
    common.toggleItalic(texts.updateTextItalic, 0);
    EXPECT_TRUE(texts.updateTextBold[0]);
    EXPECT_TRUE(texts.updateTextItalic[0]);
}

TEST_F(SelectionRules, fontSizeMenuOffersTenToHundredAndStoresTheChoice)
{
    appendElements(model, {1});
    const QList<FontSizeMenuItem> items =
        common.generateMenuItems(0, model.text.updateTextFontSize);
    // Sizes run from 10 to 100 in steps of 5: 90 / 5 + 1 = 19 entries, and entry 6 is 10 + 6 × 5 =
    // 40.
    ASSERT_EQ(items.size(), 19);
    EXPECT_EQ(items.first().caption, QStringLiteral("10"));
    EXPECT_EQ(items.last().caption, QStringLiteral("100"));

    // Choosing an entry writes to the list and element given to generateMenuItems, and also sets
    // lastFontSize.
    items[6].choose();
    EXPECT_EQ(items[6].size, 40);
    EXPECT_EQ(model.text.updateTextFontSize[0], 40.0);
    EXPECT_EQ(common.lastFontSize, 40.0);

    // A size that is not a number is replaced by 25 and never stored.
    common.changeFontSize(0, model.text.updateTextFontSize, std::nan(""));
    EXPECT_EQ(model.text.updateTextFontSize[0], 25.0);
}

TEST_F(SelectionRules, operationsOnElementsThatDoNotExistChangeNothingButNotify)
{
    common.rotateFunction(model.text.textContainerRotations, 0);
    common.toggleBold(model.text.updateTextBold, 3);
    common.changeFontSize(-1, model.text.updateTextFontSize, 30);
    // Flags a text that does not exist, so the drag and the turn below meet an index beyond the
    // empty lists.
    model.selectedFlag(ElementKind::Text) = true;
    model.selectedIndex(ElementKind::Text) = 2;
    common.movingWidget({1, 1});
    common.rotateSelectedElement();
    // One notification for each of the five calls above, even though none of them found an
    // element.
    EXPECT_EQ(notifications, 5);
    EXPECT_EQ(model.count(ElementKind::Text), 0);
}

} // namespace
