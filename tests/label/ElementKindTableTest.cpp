// SPDX-License-Identifier: Apache-2.0
// The kind table drives the per-kind rules; each kind is checked against its
// own entry, so a new kind is covered by adding its entry.
#include "label/CommonFunctionProvider.h"
#include "label/ElementView.h"
#include "label/LabelDrawing.h"
#include "support/LabelModelFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

namespace {

// Puts an empty 10 by 10 view in place of the builder of each kind in kCombinedOrder, then checks
// what the label code does with a kind against that kind's own ElementKindInfo entry. The
// fixture's constructor swaps the builders in and marks the kinds present; its destructor puts the
// previous builders back, because registered builders outlive a single case. A case appends
// elements to the fixture's fresh model, acts through the provider bound to that model, and
// compares the outcome with the entry. A separate test pins the order arrays as literals.
class EmptyBox : public ElementView {
  public:
    QSizeF boxSize() const override { return {10, 10}; }
    void paint(QPainter &) const override {}
};

std::unique_ptr<ElementView> emptyBox(const LabelModel &, int)
{
    return std::make_unique<EmptyBox>();
}

class KindTable : public testing::TestWithParam<ElementKindInfo> {
  protected:
    KindTable()
    {
        for (ElementKind kind : kCombinedOrder) {
            // Read before the registration that follows, which replaces it; the other way round
            // the destructor would restore emptyBox.
            previous_[static_cast<std::size_t>(kind)] = elementViewBuilder(kind);
            registerElementViewBuilder(kind, &emptyBox);
            // A kind whose flag is false is not placed, so the stacking case would find fewer
            // boxes than kElementKindCount.
            model.presentFlag(kind) = true;
        }
    }
    ~KindTable() override
    {
        for (ElementKind kind : kCombinedOrder)
            registerElementViewBuilder(kind, previous_[static_cast<std::size_t>(kind)]);
    }

    ElementKind kind() const { return GetParam().kind; }

    LabelModel model;
    CommonFunctionProvider common{model};

  private:
    // Indexed by the numeric value of the kind, not by its place in kCombinedOrder.
    std::array<ElementViewBuilder, kElementKindCount> previous_{};
};

TEST_P(KindTable, namesTheKind)
{
    EXPECT_EQ(kindKey(kind()), QLatin1String(GetParam().key));
    // The way back from the key also shows that keys are distinct: if two kinds shared one, the
    // lookup would return the wrong kind for one of them. The database type is checked likewise.
    EXPECT_EQ(kindFromKey(kindKey(kind())), kind());
    EXPECT_EQ(kindFromDatabaseType(databaseType(kind())), kind());
}

TEST_P(KindTable, selectingOpensThePanelExactlyWhenTheKindHasOne)
{
    appendElement(model, kind());
    // A null flag pointer is how the model says that a kind has no panel.
    EXPECT_EQ(model.panelFlag(kind()) != nullptr, GetParam().hasPanel);
    common.showBorderContainerFlag(kind(), 0);
    std::optional<ElementKind> open;
    // Looks at the flags of all kinds, so that a panel opened for the wrong kind is noticed too.
    for (ElementKind each : kCombinedOrder) {
        if (const bool *panel = model.panelFlag(each); panel && *panel)
            open = each;
    }
    EXPECT_EQ(open.has_value(), GetParam().hasPanel);
    if (open) {
        EXPECT_EQ(*open, kind());
    }
}

TEST_P(KindTable, rotateTurnsTheSelectedElementExactlyWhenTheKindIsRotatable)
{
    appendElement(model, kind());
    common.showBorderContainerFlag(kind(), 0);
    common.rotateSelectedElement();
    const ModelColumn<double> *rotations = model.rotations(kind());
    // One call turns a new element by a quarter turn, stored as minus pi / 2. A kind without a
    // rotation column gives a null pointer and counts as not turned.
    const bool turned = rotations && (*rotations)[0] == -std::numbers::pi / 2;
    EXPECT_EQ(turned, GetParam().rotatable);
}

TEST_P(KindTable, selectingRequestsTheFocusExactlyWhenTheTableSaysSo)
{
    appendElement(model, kind());
    common.showBorderContainerFlag(kind(), 0);
    const ModelColumn<FocusHandleRef> *handles = model.focusHandles(kind());
    const bool requested = handles && (*handles)[0]->hasFocusRequest();
    EXPECT_EQ(requested, GetParam().focusOnSelect);
}

TEST_P(KindTable, isDrawnAtItsStackingRank)
{
    for (ElementKind each : kCombinedOrder)
        appendElement(model, each);
    const std::vector<PlacedElement> placed = placeElements(model);
    ASSERT_EQ(placed.size(), kElementKindCount);
    const auto at = std::find_if(placed.begin(), placed.end(), [this](const PlacedElement &p) {
        return p.element.kind == kind();
    });
    // The list runs from the bottom to the top, so the distance from its start is the rank: 0 for
    // shapes, which lie lowest, and 6 for texts.
    EXPECT_EQ(at - placed.begin(), GetParam().stackingRank);
}

TEST_P(KindTable, newElementsGoDownByTheKindsStep)
{
    appendElement(model, kind());
    appendElement(model, kind());
    // The element at index 1 lies two steps down, not one: with a step of 5 it is at (0, 10).
    EXPECT_EQ(model.offsets(kind())[1], QPointF(0, 2 * GetParam().newElementStep));
}

// The key becomes part of the test's name, so GoogleTest needs it to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(LabelModel, KindTable, testing::ValuesIn(kElementKinds),
                         [](const auto &kindInfo) { return std::string(kindInfo.param.key); });

// The orders that the label designer fixes, as the table gives them.
TEST(KindTableOrders, areThoseOfTheLabelDesigner)
{
    using K = ElementKind;
    EXPECT_EQ(kCombinedOrder, (std::array<K, 7>{K::Text, K::Barcode, K::Qrcode, K::Image, K::Shape,
                                                K::Emoji, K::Table}));
    EXPECT_EQ(kStackingOrder, (std::array<K, 7>{K::Shape, K::Table, K::Barcode, K::Qrcode, K::Image,
                                                K::Emoji, K::Text}));
    EXPECT_EQ(kRotatableKinds, (std::array<K, 4>{K::Text, K::Barcode, K::Image, K::Emoji}));
}

} // namespace
