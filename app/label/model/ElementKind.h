// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>
#include <QStringView>

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

// The seven kinds of label elements, in the combined order of the label
// (texts first, tables last). A kind's facts are its entry in kElementKinds.
enum class ElementKind { Text, Barcode, Qrcode, Image, Shape, Emoji, Table };

// The facts of one element kind. Every order and per-kind rule of the label
// designer (names, stacking, template order, Rotate, panels, focus, the
// add-element column) is read from this table; a new kind is one more entry
// and its folder under app/elements/, which registers what the kind does.
struct ElementKindInfo {
    ElementKind kind;
    // Argument of the selection operations.
    const char *key;
    // The element's type in template records.
    const char *databaseType;
    // Drawing order: the kind with rank 0 lies lowest on the canvas.
    int stackingRank;
    // Template order: the elements of the kind with rank 0 are written first.
    int recordRank;
    // A new element goes to (0, step × n), n counting it among its kind.
    double newElementStep;
    // Turned by the toolbar's Rotate button.
    bool rotatable;
    // Has an editing panel (and so a panel flag).
    bool hasPanel;
    // A touch-down gives the input focus to the element's text box in the
    // panel (the group's focus handle column).
    bool focusOnSelect;
    // The add-element column's entry: a material icon and a DTexts key.
    const char *icon;
    const char *captionKey;
};

// In the combined order, which is also the order of ElementKind.
inline constexpr std::array<ElementKindInfo, 7> kElementKinds = {{
    // kind, key, database type, stacking rank, record rank, new element step,
    // rotatable, panel, focus on select, icon, caption key
    {ElementKind::Text, "text", "Text", 6, 0, 5.0, true, true, true, "text_fields", "text"},
    {ElementKind::Barcode, "barcode", "Barcode", 2, 1, 10.0, true, true, true, "view_week",
     "barcode"},
    {ElementKind::Qrcode, "qrcode", "Qrcode", 3, 2, 5.0, false, true, true, "qr_code_2", "qrCode"},
    {ElementKind::Image, "image", "Image", 4, 3, 5.0, true, false, false, "image", "image"},
    {ElementKind::Shape, "shape", "Shape", 0, 5, 5.0, false, true, false, "category", "shape"},
    {ElementKind::Emoji, "emoji", "Emoji", 5, 4, 5.0, true, false, false, "emoji_emotions",
     "emoji"},
    {ElementKind::Table, "table", "Table", 1, 6, 5.0, false, true, false, "table_chart", "table"},
}};

inline constexpr std::size_t kElementKindCount = kElementKinds.size();

constexpr const ElementKindInfo &elementKindInfo(ElementKind kind)
{
    return kElementKinds[static_cast<std::size_t>(kind)];
}

namespace element_kind_detail {

constexpr bool tableFollowsTheEnum()
{
    for (std::size_t i = 0; i < kElementKinds.size(); ++i) {
        if (static_cast<std::size_t>(kElementKinds[i].kind) != i)
            return false;
    }
    return true;
}

constexpr std::array<ElementKind, kElementKindCount> combinedOrder()
{
    std::array<ElementKind, kElementKindCount> order{};
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = kElementKinds[i].kind;
    return order;
}

template <int ElementKindInfo::*Rank> constexpr std::array<ElementKind, kElementKindCount> byRank()
{
    std::array<ElementKind, kElementKindCount> order = combinedOrder();
    std::sort(order.begin(), order.end(), [](ElementKind a, ElementKind b) {
        return elementKindInfo(a).*Rank < elementKindInfo(b).*Rank;
    });
    return order;
}

template <bool ElementKindInfo::*Fact> constexpr std::size_t countWith()
{
    return static_cast<std::size_t>(std::count_if(kElementKinds.begin(), kElementKinds.end(),
                                                  [](const auto &info) { return info.*Fact; }));
}

template <bool ElementKindInfo::*Fact> constexpr auto kindsWith()
{
    std::array<ElementKind, countWith<Fact>()> kinds{};
    std::size_t n = 0;
    for (const ElementKindInfo &info : kElementKinds) {
        if (info.*Fact)
            kinds[n++] = info.kind;
    }
    return kinds;
}

template <int ElementKindInfo::*Rank> constexpr bool ranksAreDistinct()
{
    for (const ElementKindInfo &a : kElementKinds) {
        for (const ElementKindInfo &b : kElementKinds) {
            if (a.kind != b.kind && a.*Rank == b.*Rank)
                return false;
        }
    }
    return true;
}

} // namespace element_kind_detail

static_assert(element_kind_detail::tableFollowsTheEnum(),
              "kElementKinds lists the kinds in the order of ElementKind");
static_assert(element_kind_detail::ranksAreDistinct<&ElementKindInfo::stackingRank>(),
              "every kind has a stacking rank of its own");
static_assert(element_kind_detail::ranksAreDistinct<&ElementKindInfo::recordRank>(),
              "every kind has a record rank of its own");

// The combined order: texts, barcodes, QR codes, images, shapes, icons, tables.
inline constexpr std::array<ElementKind, kElementKindCount> kCombinedOrder =
    element_kind_detail::combinedOrder();
// Bottom to top on the canvas.
inline constexpr std::array<ElementKind, kElementKindCount> kStackingOrder =
    element_kind_detail::byRank<&ElementKindInfo::stackingRank>();
// The order in which a template keeps the kinds' elements.
inline constexpr std::array<ElementKind, kElementKindCount> kRecordOrder =
    element_kind_detail::byRank<&ElementKindInfo::recordRank>();
// The kinds that the Rotate button turns, in the order it looks at them.
inline constexpr auto kRotatableKinds =
    element_kind_detail::kindsWith<&ElementKindInfo::rotatable>();

// "text", "barcode", "qrcode", "image", "shape", "emoji", "table"
QString kindKey(ElementKind kind);
// "Text", "Barcode", "Qrcode", "Image", "Shape", "Emoji", "Table"
QString databaseType(ElementKind kind);

std::optional<ElementKind> kindFromKey(QStringView key);
std::optional<ElementKind> kindFromDatabaseType(QStringView type);

// One element of the label: its kind and its position among the elements
// of that kind.
struct ElementRef {
    ElementKind kind = ElementKind::Text;
    int index = 0;

    friend bool operator==(const ElementRef &, const ElementRef &) = default;
};
