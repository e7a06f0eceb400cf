// SPDX-License-Identifier: Apache-2.0
#include "label/model/LabelSnapshot.h"

#include <optional>
#include <type_traits>
#include <utility>

namespace {

template <class Group> using GroupType = std::remove_cvref_t<Group>;

// Whether two stored values are the same for the label. A table cell's tap
// marks are selection, not content.
template <class T> bool sameValue(const T &a, const T &b)
{
    return a == b;
}
bool sameValue(GridCell a, GridCell b)
{
    a.isTapped = b.isTapped = a.isLongPressed = b.isLongPressed = false;
    return a == b;
}
template <class T> bool sameValue(const QList<T> &a, const QList<T> &b)
{
    if (a.size() != b.size())
        return false;
    // Lists that still share their data (the usual case) are equal at once.
    if (a.constData() == b.constData())
        return true;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!sameValue(a[i], b[i]))
            return false;
    }
    return true;
}

template <class Group> qsizetype storedCount(const Group &group)
{
    qsizetype count = -1;
    Group::visitFields(group, [&count](const ModelField &field, const auto &column, auto) {
        if (count < 0 && field.isStored())
            count = column.size();
    });
    return count < 0 ? 0 : count;
}

// The text box of the panel and the content it edits, for the kinds whose
// panel has one per element.
struct NoContentBox {};
inline NoContentBox contentBox(auto &)
{
    return {};
}
inline auto contentBox(TextGroup &g)
{
    return std::pair{&g.textControllers, &g.textCodes};
}
inline auto contentBox(BarcodeGroup &g)
{
    return std::pair{&g.barcodeControllers, &g.barCodes};
}
inline auto contentBox(QrcodeGroup &g)
{
    return std::pair{&g.qrcodeControllers, &g.qrCodes};
}

// The text box of an element whose content changed shows the content put
// back (a new holder, so the panel refills its box); an element whose
// interface state is new shows its content too.
template <class Group>
void refreshContentBoxes(Group &group, const ModelColumn<QString> *contentBefore, bool freshState)
{
    if constexpr (!std::is_same_v<decltype(contentBox(group)), NoContentBox>) {
        const auto [holders, contents] = contentBox(group);
        for (qsizetype i = 0; i < contents->size(); ++i) {
            const bool changed =
                freshState || !contentBefore || (*contentBefore)[i] != (*contents)[i];
            if (changed) {
                (*holders)[i] = newContentHolder();
                (*holders)[i]->text = (*contents)[i];
            }
        }
    }
}

// The align toggles of the text panel follow the alignment put back.
inline void syncInterfaceWithStored(auto &) {}
inline void syncInterfaceWithStored(TextGroup &texts)
{
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const TextAlignment alignment = texts.updateTextAlignment[i];
        texts.alignLeft[i] = alignment == TextAlignment::Left;
        texts.alignCenter[i] = alignment == TextAlignment::Center;
        texts.alignRight[i] = alignment == TextAlignment::Right;
        texts.alignStraight[i] = alignment == TextAlignment::Justify;
    }
}

template <class Group> bool restoreGroup(Group &group, const Group &stored)
{
    const qsizetype count = storedCount(stored);
    const bool sameCount = group.size() == count;
    std::optional<ModelColumn<QString>> contentBefore;
    if constexpr (!std::is_same_v<decltype(contentBox(group)), NoContentBox>) {
        if (sameCount)
            contentBefore = *contentBox(group).second;
    }
    if (sameCount) {
        Group::visitFieldPairs(group, stored,
                               [](const ModelField &field, auto &column, const auto &from, auto) {
                                   if (field.isStored())
                                       column = from;
                               });
    } else {
        // Elements came or went: positions no longer name the same
        // elements, so no interface state is carried over.
        Group fresh;
        for (qsizetype i = 0; i < count; ++i)
            fresh.append({});
        Group::visitFieldPairs(
            group, fresh,
            [](const ModelField &, auto &column, const auto &made, auto) { column = made; });
        Group::visitFieldPairs(group, stored,
                               [](const ModelField &field, auto &column, const auto &from, auto) {
                                   if (field.isStored())
                                       column = from;
                               });
    }
    refreshContentBoxes(group, contentBefore ? &*contentBefore : nullptr, !sameCount);
    syncInterfaceWithStored(group);
    return sameCount;
}

} // namespace

LabelSnapshot LabelSnapshot::capture(const LabelModel &model, QSize labelSizeMm)
{
    LabelSnapshot snapshot;
    snapshot.labelSize_ = labelSizeMm;
    for (ElementKind kind : kCombinedOrder) {
        model.visitGroup(kind, [&snapshot](const auto &group) {
            using Group = GroupType<decltype(group)>;
            Group &copy = std::get<Group>(snapshot.groups_);
            Group::visitFieldPairs(
                copy, group, [](const ModelField &field, auto &column, const auto &from, auto) {
                    if (field.isStored())
                        column = from;
                });
        });
    }
    return snapshot;
}

void LabelSnapshot::restoreInto(LabelModel &model) const
{
    bool countsKept = true;
    for (ElementKind kind : kCombinedOrder) {
        model.visitGroup(kind, [this, &countsKept](auto &group) {
            using Group = GroupType<decltype(group)>;
            countsKept = restoreGroup(group, std::get<Group>(groups_)) && countsKept;
        });
        if (model.count(kind) > 0)
            model.presentFlag(kind) = true;
        if (!model.offsets(kind).isValidIndex(model.selectedIndex(kind)))
            model.selectedFlag(kind) = false;
    }
    // Combined numbers shift when elements come or go.
    if (!countsKept)
        model.selectedWidgetIndices.clear();
    model.clearTableCellSelection();
}

bool operator==(const LabelSnapshot &a, const LabelSnapshot &b)
{
    if (a.labelSize_ != b.labelSize_)
        return false;
    bool same = true;
    std::apply(
        [&](const auto &...groupsA) {
            std::apply(
                [&](const auto &...groupsB) {
                    const auto compare = [&same](const auto &ga, const auto &gb) {
                        using Group = GroupType<decltype(ga)>;
                        Group::visitFieldPairs(
                            ga, gb,
                            [&same](const ModelField &field, const auto &x, const auto &y, auto) {
                                if (same && field.isStored())
                                    same = sameValue(x.toList(), y.toList());
                            });
                    };
                    (compare(groupsA, groupsB), ...);
                },
                b.groups_);
        },
        a.groups_);
    return same;
}
