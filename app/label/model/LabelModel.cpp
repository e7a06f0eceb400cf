// SPDX-License-Identifier: Apache-2.0
#include "label/model/LabelModel.h"

#include <atomic>
#include <type_traits>

namespace {

// In a generic lambda decltype(g) is a reference such as const TextGroup &, and static members
// can't be named through a reference type, so it is stripped first.
template <class Group> using GroupType = std::remove_cvref_t<Group>;

// The accessors below serve the const and the non-const model alike: the
// constness of the model carries over to the member they return.
template <class Model> auto &selectedFlagOf(Model &model, ElementKind kind)
{
    // The explicit reference return is what lets callers write through the result; a plain lambda
    // would return a copy of the flag.
    return model.visitGroup(
        kind, [](auto &g) -> auto & { return g.*(GroupType<decltype(g)>::state().selectedFlag); });
}

template <class Model> auto &presentFlagOf(Model &model, ElementKind kind)
{
    return model.visitGroup(
        kind, [](auto &g) -> auto & { return g.*(GroupType<decltype(g)>::state().presentFlag); });
}

// Returns a pointer, not a reference, because a kind may have no panel.
template <class Model> auto panelFlagOf(Model &model, ElementKind kind)
{
    return model.visitGroup(kind, [](auto &g) {
        const auto member = GroupType<decltype(g)>::state().panelFlag;
        // The member pointer is tested before use, as applying a null one is undefined behaviour.
        return member ? &(g.*member) : nullptr;
    });
}

template <class Model> auto &selectedIndexOf(Model &model, ElementKind kind)
{
    return model.visitGroup(
        kind, [](auto &g) -> auto & { return g.*(GroupType<decltype(g)>::state().selectedIndex); });
}

template <class Model> auto &offsetsOf(Model &model, ElementKind kind)
{
    // There is no null test here, so each group has to supply an offsets column.
    return model.visitGroup(
        kind, [](auto &g) -> auto & { return g.*(GroupType<decltype(g)>::offsetsMember()); });
}

template <class Model> auto rotationsOf(Model &model, ElementKind kind)
{
    return model.visitGroup(kind, [](auto &g) {
        const auto member = GroupType<decltype(g)>::rotationsMember();
        return member ? &(g.*member) : nullptr;
    });
}

template <class Model> auto focusHandlesOf(Model &model, ElementKind kind)
{
    return model.visitGroup(kind, [](auto &g) {
        const auto member = GroupType<decltype(g)>::focusHandlesMember();
        return member ? &(g.*member) : nullptr;
    });
}

} // namespace

bool &LabelModel::selectedFlag(ElementKind kind)
{
    return selectedFlagOf(*this, kind);
}
bool LabelModel::selectedFlag(ElementKind kind) const
{
    return selectedFlagOf(*this, kind);
}
bool &LabelModel::presentFlag(ElementKind kind)
{
    return presentFlagOf(*this, kind);
}
bool LabelModel::presentFlag(ElementKind kind) const
{
    return presentFlagOf(*this, kind);
}
bool *LabelModel::panelFlag(ElementKind kind)
{
    return panelFlagOf(*this, kind);
}
const bool *LabelModel::panelFlag(ElementKind kind) const
{
    return panelFlagOf(*this, kind);
}
int &LabelModel::selectedIndex(ElementKind kind)
{
    return selectedIndexOf(*this, kind);
}
int LabelModel::selectedIndex(ElementKind kind) const
{
    return selectedIndexOf(*this, kind);
}
ModelColumn<QPointF> &LabelModel::offsets(ElementKind kind)
{
    return offsetsOf(*this, kind);
}
const ModelColumn<QPointF> &LabelModel::offsets(ElementKind kind) const
{
    return offsetsOf(*this, kind);
}
ModelColumn<double> *LabelModel::rotations(ElementKind kind)
{
    return rotationsOf(*this, kind);
}
const ModelColumn<double> *LabelModel::rotations(ElementKind kind) const
{
    return rotationsOf(*this, kind);
}

ModelColumn<FocusHandleRef> *LabelModel::focusHandles(ElementKind kind)
{
    return focusHandlesOf(*this, kind);
}

// Cells come row by row, so the cell at (row, column) has index row * columns + column: with 3
// columns, (1, 0) is at index 3. Zero rows or columns give an empty list.
QList<GridCell> defaultTableCells(int rows, int columns)
{
    QList<GridCell> cells;
    cells.reserve(rows * columns);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            cells.append(GridCell::at(row, column));
    }
    return cells;
}

qsizetype LabelModel::count(ElementKind kind) const
{
    // The lists of a group run in parallel, so the length of the offsets list stands for the
    // number of elements.
    return offsets(kind).size();
}

int LabelModel::combinedNumber(ElementKind kind, int i) const
{
    // If the kinds ahead hold 3 and 2 elements, element 1 of this kind gets 1 + 3 + 2 = 6.
    int number = i;
    for (ElementKind earlier : kCombinedOrder) {
        if (earlier == kind)
            break;
        number += static_cast<int>(count(earlier));
    }
    return number;
}

std::optional<ElementRef> LabelModel::elementForCombinedNumber(int number) const
{
    // A negative number would pass the comparison with the first kind's count and come back as a
    // negative index.
    if (number < 0)
        return std::nullopt;
    int rest = number;
    for (ElementKind kind : kCombinedOrder) {
        const int kindCount = static_cast<int>(count(kind));
        // With counts 3, 2 and 4, number 6 drops to 3, then to 1, and names element 1 of the third
        // kind, undoing combinedNumber. An empty kind is passed over, since no rest is below 0.
        if (rest < kindCount)
            return ElementRef{kind, rest};
        rest -= kindCount;
    }
    return std::nullopt;
}

namespace {
std::atomic<LabelModel::NewElementPlacement> registeredPlacement{nullptr};
} // namespace

void LabelModel::registerNewElementPlacement(NewElementPlacement placement)
{
    registeredPlacement.store(placement);
}

QPointF LabelModel::newElementOffset(ElementKind kind) const
{
    // Loaded once, so the pointer tested is the same one that is called.
    const NewElementPlacement placement = registeredPlacement.load();
    if (newElementArea && placement) {
        // An empty area falls through to the stepped position below.
        if (const QRectF area = newElementArea(); !area.isEmpty())
            return placement(*this, kind, area);
    }
    // The count does not include the new element yet, so this has to run before it is appended:
    // with two elements present and a step of 5, y is 15.
    return {0.0, elementKindInfo(kind).newElementStep * static_cast<double>(count(kind) + 1)};
}

bool LabelModel::isHighlighted(ElementKind kind, int i) const
{
    // Collected numbers span all kinds, so the kind's own flag and index play no part in this
    // mode.
    if (lockWidgetFlag)
        return selectedWidgetIndices.contains(combinedNumber(kind, i));
    // The index alone is not enough: clearElements leaves it in place, and a flag that is off must
    // hide it.
    return selectedFlag(kind) && selectedIndex(kind) == i;
}

bool LabelModel::showsResizeHandle(ElementKind kind, int i) const
{
    return !lockWidgetFlag && selectedFlag(kind) && selectedIndex(kind) == i;
}

void LabelModel::clearElements()
{
    for (ElementKind kind : kCombinedOrder) {
        visitGroup(kind, [](auto &group) { group.clear(); });
        if (bool *panel = panelFlag(kind))
            *panel = false;
    }
}

void LabelModel::clearTableCellSelection()
{
    // QList shares its data until written to, so these writes detach from any snapshot, whose
    // cells keep their marks; snapshot comparison ignores the marks.
    for (QList<GridCell> &cells : table.tablesCells) {
        for (GridCell &cell : cells) {
            cell.isTapped = false;
            cell.isLongPressed = false;
        }
    }
    // The inner lists are emptied, not removed, so each table keeps its own entry.
    for (QList<int> &selection : table.tablesSelectedCells)
        selection.clear();
}

LabelModel &labelModel()
{
    // Built on the first call, so its construction does not depend on the initialisation order of
    // globals elsewhere.
    static LabelModel model;
    return model;
}
