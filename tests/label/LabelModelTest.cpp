// SPDX-License-Identifier: Apache-2.0
#include "composition/ElementKindRegistration.h"
#include "label/LabelDrawing.h"
#include "label/NewElementPlacement.h"
#include "support/GuiApplication.h"
#include "support/LabelModelFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks how LabelModel keeps its elements: parallel lists per kind, positions of new elements,
// names of kinds, numbering across kinds and clearing. The rows of kKindCases feed the EveryKind
// tests, which run once per row on a fresh model and reach the lists of the kind through
// visitGroup. The plain LabelModel tests mix several kinds in one model and mostly walk them in
// kCombinedOrder, the order on which the combined numbers rest.
struct KindCase {
    ElementKind kind;
    const char *key;
    const char *databaseType;
    double step; // vertical distance between new elements
};

const KindCase kKindCases[] = {
    {ElementKind::Text, "text", "Text", 5.0},
    {ElementKind::Barcode, "barcode", "Barcode", 10.0},
    {ElementKind::Qrcode, "qrcode", "Qrcode", 5.0},
    {ElementKind::Image, "image", "Image", 5.0},
    {ElementKind::Shape, "shape", "Shape", 5.0},
    {ElementKind::Emoji, "emoji", "Emoji", 5.0},
    {ElementKind::Table, "table", "Table", 5.0},
};

class EveryKind : public testing::TestWithParam<KindCase> {
  protected:
    qsizetype listCount() const { return columnLengths().size(); }
    // One length per list in the kind's group. The groups have different types, so the visitor is
    // a generic lambda.
    QList<qsizetype> columnLengths() const
    {
        return model.visitGroup(GetParam().kind,
                                [](const auto &group) { return group.columnLengths(); });
    }
    // Passes on the group's answer: true if an entry was removed, false if the index was out of
    // range.
    bool removeAt(int i)
    {
        return model.visitGroup(GetParam().kind, [i](auto &group) { return group.removeAt(i); });
    }

    LabelModel model;
};

TEST_P(EveryKind, addingKeepsEveryListOfTheGroupTheSameLength)
{
    const ElementKind kind = GetParam().kind;
    for (int n = 1; n <= 3; ++n) {
        appendElement(model, kind);
        const QList<qsizetype> lengths = columnLengths();
        // Guards the next check, which an empty list of lengths would pass without testing
        // anything.
        EXPECT_GE(lengths.size(), 4);
        // The expected value is a list of the same size with n in each place, so one list left
        // behind fails the test.
        EXPECT_EQ(lengths, QList<qsizetype>(lengths.size(), n));
        EXPECT_EQ(model.count(kind), n);
        // No seen area is set here, so elements are placed by the fixed step: the third barcode
        // lands at (0, 30), the third text at (0, 15).
        EXPECT_EQ(model.offsets(kind)[n - 1], QPointF(0, GetParam().step * n));
    }
}

TEST_P(EveryKind, removingTakesTheEntryOutOfEveryList)
{
    const ElementKind kind = GetParam().kind;
    for (int n = 0; n < 3; ++n)
        appendElement(model, kind);
    // Marks element 1 with a position of its own, so it can be recognised once it has moved to
    // index 0.
    model.offsets(kind)[1] = {42, 43};

    // Both indices lie outside 0 to 2; the calls must be refused and leave the three entries in
    // place.
    EXPECT_FALSE(removeAt(5));
    EXPECT_FALSE(removeAt(-1));
    EXPECT_EQ(columnLengths(), QList<qsizetype>(listCount(), 3));

    EXPECT_TRUE(removeAt(0));
    EXPECT_EQ(columnLengths(), QList<qsizetype>(listCount(), 2));
    EXPECT_EQ(model.offsets(kind)[0], QPointF(42, 43)); // the former element 1
}

// Where the screen says what part of the canvas is seen, a new element's box
// is centred in it; the next ones move on diagonally until their centre
// lies on none of the elements before them.
TEST_P(EveryKind, newElementsAreCentredInTheSeenAreaAndCascadeOffTheOthers)
{
    // Placement is worked out from the elements' boxes, so the application and the element kinds
    // are set up before anything is added.
    ensureGuiApplication();
    registerElementKinds();
    const ElementKind kind = GetParam().kind;
    // The centre of this area is (600, 450).
    const QRectF seen(300, 200, 600, 500);
    model.newElementArea = [seen] { return seen; };
    model.presentFlag(kind) = true;
    const auto boxOf = [this, kind](int i) {
        for (const PlacedElement &placed : placeElements(model)) {
            if (placed.element == ElementRef{kind, i})
                return placed.boxToCanvas.mapRect(placed.boxRect());
        }
        // Reached if the element isn't placed at all. An empty rectangle has its centre at (0, 0),
        // which is (-600, -450) from the middle, so the diagonal check below fails instead of
        // passing unnoticed.
        return QRectF();
    };
    for (int n = 0; n < 3; ++n) {
        appendElement(model, kind);
        if (kind == ElementKind::Image) // drawn once it has a file: an empty box
            model.image.imageCodes[n] = QString();
        const QPointF fromMiddle = boxOf(n).center() - seen.center();
        EXPECT_NEAR(fromMiddle.x(), fromMiddle.y(), 0.5) << n;
        // The distance counted in cascade steps; it has to be a whole number, within the tolerance
        // for rounding.
        const double steps = fromMiddle.x() / kNewElementCascade;
        EXPECT_NEAR(steps, std::round(steps), 0.02) << n;
        // The first element sits in the middle and later ones at least one step away. The exact
        // number is left open, since a large box can take several steps to clear.
        EXPECT_EQ(steps > 0.5, n > 0) << n;
        for (int earlier = 0; earlier < n; ++earlier)
            EXPECT_FALSE(boxOf(earlier).contains(boxOf(n).center())) << n << " on " << earlier;
    }
}

TEST_P(EveryKind, namesTheKindByKeyAndDatabaseType)
{
    const KindCase &kindCase = GetParam();
    EXPECT_EQ(kindKey(kindCase.kind), QLatin1String(kindCase.key));
    EXPECT_EQ(databaseType(kindCase.kind), QLatin1String(kindCase.databaseType));
    EXPECT_EQ(kindFromKey(QString::fromLatin1(kindCase.key)), kindCase.kind);
    EXPECT_EQ(kindFromDatabaseType(QString::fromLatin1(kindCase.databaseType)), kindCase.kind);
}

// The key becomes the end of the test name, so keys must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(LabelModel, EveryKind, testing::ValuesIn(kKindCases),
                         [](const auto &kindInfo) { return std::string(kindInfo.param.key); });

TEST(LabelModel, unknownKindNamesAreNotKinds)
{
    // Lookups are case-sensitive: "Text" is a database type but no key, and "text" is the reverse.
    EXPECT_FALSE(kindFromKey(u"Text"));
    EXPECT_FALSE(kindFromKey(u""));
    EXPECT_FALSE(kindFromDatabaseType(u"text"));
}

TEST(LabelModel, eachKindCountsItsOwnPositions)
{
    LabelModel model;
    appendElement(model, ElementKind::Barcode);
    appendElement(model, ElementKind::Barcode);
    appendElement(model, ElementKind::Text);
    EXPECT_EQ(model.barcode.barCodeOffsets.toList(), (QList<QPointF>{{0, 10}, {0, 20}}));
    // The first text starts at 5 although two barcodes came before it, as only elements of the
    // same kind count.
    EXPECT_EQ(model.text.textCodeOffsets.toList(), (QList<QPointF>{{0, 5}}));
}

TEST(LabelModel, combinedNumberCountsTheKindsBefore)
{
    LabelModel model;
    // 2 texts, 1 barcode, 0 QR codes, 1 image, 2 shapes, 1 icon, 2 tables.
    appendElements(model, {2, 1, 0, 1, 2, 1, 2});
    EXPECT_EQ(model.combinedNumber(ElementKind::Text, 1), 1);
    // Two texts, one barcode and no QR code come before, so the first image is number 3.
    EXPECT_EQ(model.combinedNumber(ElementKind::Image, 0), 3);
    EXPECT_EQ(model.combinedNumber(ElementKind::Emoji, 0), 6);
    // Seven elements precede the tables, and index 1 adds one more, giving 8.
    EXPECT_EQ(model.combinedNumber(ElementKind::Table, 1), 7 + 1);
}

TEST(LabelModel, combinedNumberLeadsBackToItsElement)
{
    LabelModel model;
    appendElements(model, {2, 1, 0, 1, 2, 1, 2});
    // Runs on across the kinds without a gap; the kind with no elements uses up no number.
    int number = 0;
    for (ElementKind kind : kCombinedOrder) {
        for (int i = 0; i < model.count(kind); ++i, ++number) {
            ASSERT_EQ(model.combinedNumber(kind, i), number);
            EXPECT_EQ(model.elementForCombinedNumber(number), (ElementRef{kind, i}));
        }
    }
    // 2 + 1 + 0 + 1 + 2 + 1 + 2 makes 9, so the valid numbers are 0 to 8 and both 9 and -1 lead to
    // no element.
    EXPECT_EQ(number, 9);
    EXPECT_FALSE(model.elementForCombinedNumber(9));
    EXPECT_FALSE(model.elementForCombinedNumber(-1));
}

TEST(LabelModel, clearingEmptiesTheListsAndPanelsButKeepsTheSelectionState)
{
    LabelModel model;
    appendElements(model, {2, 1, 1, 1, 1, 1, 1});
    for (ElementKind kind : kCombinedOrder) {
        model.presentFlag(kind) = true;
        model.selectedFlag(kind) = true;
        model.selectedIndex(kind) = 0;
        // Kinds without a panel give a null pointer, so the flag has to be tested before it is
        // written.
        if (bool *panel = model.panelFlag(kind))
            *panel = true;
    }
    model.lockWidgetFlag = true;
    model.selectedWidgetIndices = {0, 3};

    model.clearElements();

    for (ElementKind kind : kCombinedOrder) {
        SCOPED_TRACE(kindKey(kind).toStdString());
        const QList<qsizetype> lengths =
            model.visitGroup(kind, [](const auto &group) { return group.columnLengths(); });
        EXPECT_EQ(lengths, QList<qsizetype>(lengths.size(), 0));
        EXPECT_TRUE(model.presentFlag(kind));
        EXPECT_TRUE(model.selectedFlag(kind));
        // The index stays 0 although the lists are now empty, so code that runs after
        // clearElements has to check the count before using it.
        EXPECT_EQ(model.selectedIndex(kind), 0);
        if (const bool *panel = model.panelFlag(kind)) {
            EXPECT_FALSE(*panel);
        }
    }
    EXPECT_TRUE(model.lockWidgetFlag);
    EXPECT_EQ(model.selectedWidgetIndices, (QList<int>{0, 3}));
}

TEST(LabelModel, onlyImagesAndIconsLackAPanelAndOnlyQrCodesAndTablesARotation)
{
    LabelModel model;
    for (ElementKind kind : kCombinedOrder) {
        const bool withoutPanel = kind == ElementKind::Image || kind == ElementKind::Emoji;
        const bool upright = kind == ElementKind::Qrcode || kind == ElementKind::Table;
        // Comparing the two conditions for equality checks both directions: the named kinds give
        // null and the others don't.
        EXPECT_EQ(model.panelFlag(kind) == nullptr, withoutPanel) << kindKey(kind).toStdString();
        EXPECT_EQ(model.rotations(kind) == nullptr, upright) << kindKey(kind).toStdString();
    }
}

} // namespace
