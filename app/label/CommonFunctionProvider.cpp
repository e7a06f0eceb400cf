// SPDX-License-Identifier: Apache-2.0
#include "label/CommonFunctionProvider.h"

#include "label/model/LabelModel.h"

#include <cmath>
#include <numbers>

namespace {

// Applies selection, movement, rotation and style changes directly to a label model. A kind's flag
// says whether it is selected and its index says which element; clearing the highlight resets only
// the flag. lockWidgetFlag decides how selectedWidgetIndices is used: in multi-selection mode it
// collects combined numbers, which movingWidget turns back into elements. The style helpers work
// on whichever columns the caller passes.
constexpr double kQuarterTurn = std::numbers::pi / 2;

// Underline and strike-through exclude each other: turning one on turns the
// other off; turning one off leaves the other as it is.
void setExcluding(ModelColumn<bool> &chosen, ModelColumn<bool> &other, int i, bool state)
{
    // Both columns are checked before either is written, so the pair never changes by half.
    if (!chosen.isValidIndex(i) || !other.isValidIndex(i))
        return;
    chosen[i] = state;
    if (state)
        other[i] = false;
}

} // namespace

CommonFunctionProvider::CommonFunctionProvider(QObject *parent)
    : CommonFunctionProvider(labelModel(), parent)
{
}

CommonFunctionProvider::CommonFunctionProvider(LabelModel &model, QObject *parent)
    : ObservableState(parent), model_(model)
{
}

void CommonFunctionProvider::generateBorderOff(ElementKind kind, bool flag)
{
    model_.lockWidgetFlag = false;
    model_.selectedWidgetIndices.clear();
    for (ElementKind each : kCombinedOrder) {
        // With flag false this is false for each kind, so the call clears the whole selection and
        // not just the given kind.
        const bool state = each == kind && flag;
        model_.selectedFlag(each) = state;
        if (bool *panel = model_.panelFlag(each))
            *panel = state;
    }
    tableCellBorderOff();
    notifyListeners();
}

void CommonFunctionProvider::showBorderContainerFlag(ElementKind kind, int i)
{
    if (model_.lockWidgetFlag) {
        // Elements of several kinds share one list, so they are collected by combined number; the
        // check keeps a repeated touch from adding a number twice.
        const int number = getWidgetOffset(kind, i);
        if (!model_.selectedWidgetIndices.contains(number))
            model_.selectedWidgetIndices.append(number);
        setBorderForWidget(kind, number);
    } else {
        // Here the list holds the kind's own index, not a combined number. movingWidget reads the
        // list only in multi-selection mode, and lockWidget empties it when the mode is switched,
        // so the two meanings do not mix.
        model_.selectedWidgetIndices = {i};
        model_.selectedIndex(kind) = i;
        model_.selectedFlag(kind) = true;
        if (bool *panel = model_.panelFlag(kind))
            *panel = true;
        if (elementKindInfo(kind).focusOnSelect) {
            if (ModelColumn<FocusHandleRef> *handles = model_.focusHandles(kind);
                handles && handles->isValidIndex(i))
                (*handles)[i]->requestFocus();
        }
        resetOtherBorders(kind);
    }
    notifyListeners();
}

void CommonFunctionProvider::resetOtherBorders(ElementKind kind)
{
    for (ElementKind each : kCombinedOrder) {
        model_.selectedFlag(each) = each == kind;
        if (bool *panel = model_.panelFlag(each))
            *panel = each == kind;
    }
    tableCellBorderOff();
}

void CommonFunctionProvider::setBorderForWidget(ElementKind kind, int combinedNumber)
{
    model_.selectedFlag(kind) = model_.selectedWidgetIndices.contains(combinedNumber);
}

void CommonFunctionProvider::clearAllBorder()
{
    // The selected indices stay, but with the flags off elementToDelete and rotateSelectedElement
    // find nothing.
    for (ElementKind each : kCombinedOrder)
        model_.selectedFlag(each) = false;
    tableCellBorderOff();
    model_.selectedWidgetIndices.clear();
    notifyListeners();
}

void CommonFunctionProvider::tableCellBorderOff()
{
    model_.clearTableCellSelection();
}

void CommonFunctionProvider::lockWidget(bool flag)
{
    model_.lockWidgetFlag = flag;
    model_.selectedWidgetIndices.clear();
    clearAllBorder();
}

int CommonFunctionProvider::getWidgetOffset(ElementKind kind, int i) const
{
    return model_.combinedNumber(kind, i);
}

void CommonFunctionProvider::movingWidget(QPointF delta)
{
    const auto move = [&](ElementRef element) {
        ModelColumn<QPointF> &offsets = model_.offsets(element.kind);
        if (offsets.isValidIndex(element.index))
            offsets[element.index] += delta;
    };
    if (model_.lockWidgetFlag) {
        for (int number : model_.selectedWidgetIndices) {
            // Numbers without a matching element are skipped.
            if (const auto element = model_.elementForCombinedNumber(number))
                move(*element);
        }
    } else {
        for (ElementKind kind : kCombinedOrder) {
            const int selected = model_.selectedIndex(kind);
            // The index alone is not enough, as it survives clearAllBorder().
            if (selected != -1 && model_.selectedFlag(kind)) {
                move({kind, selected});
                break;
            }
        }
    }
    notifyListeners();
}

void CommonFunctionProvider::rotateFunction(ModelColumn<double> &rotations, int i)
{
    if (rotations.isValidIndex(i)) {
        // Exact comparison on purpose: only the four quarter-turn values step
        // on, anything else stays as it is.
        double &angle = rotations[i];
        // From −π/2 the next step would be −π; it is stored as the same direction π, which the
        // following branch can match.
        if (angle == 0.0)
            angle = -kQuarterTurn;
        else if (angle == -kQuarterTurn)
            angle = std::numbers::pi;
        else if (angle == std::numbers::pi)
            angle = kQuarterTurn;
        else if (angle == kQuarterTurn)
            angle = 0.0;
    }
    notifyListeners();
}

// Stores lastBold instead of inverting the entry, so the caller must set lastBold first; the other
// toggles use their own last-state fields the same way.
void CommonFunctionProvider::toggleBold(ModelColumn<bool> &bold, int i)
{
    if (bold.isValidIndex(i))
        bold[i] = lastBold;
    notifyListeners();
}

void CommonFunctionProvider::toggleItalic(ModelColumn<bool> &italic, int i)
{
    if (italic.isValidIndex(i))
        italic[i] = lastItalic;
    notifyListeners();
}

void CommonFunctionProvider::toggleTextUnderline(ModelColumn<bool> &underline,
                                                 ModelColumn<bool> &strikeThrough, int i)
{
    setExcluding(underline, strikeThrough, i, lastUnderline);
    notifyListeners();
}

void CommonFunctionProvider::toggleStrikeThrough(ModelColumn<bool> &underline,
                                                 ModelColumn<bool> &strikeThrough, int i)
{
    // Strike-through is the chosen column here: with lastStrikeThrough true, an underlined text
    // becomes struck through and loses its underline.
    setExcluding(strikeThrough, underline, i, lastStrikeThrough);
    notifyListeners();
}

void CommonFunctionProvider::changeFontSize(int i, ModelColumn<double> &fontSizes, double x)
{
    lastFontSize = x;
    if (fontSizes.isValidIndex(i))
        fontSizes[i] = std::isnan(x) ? 25.0 : x;
    notifyListeners();
}

QList<FontSizeMenuItem> CommonFunctionProvider::generateMenuItems(int i,
                                                                  ModelColumn<double> &fontSizes)
{
    QList<FontSizeMenuItem> items;
    for (int size = 10; size <= 100; size += 5) {
        // The action keeps this provider and a reference to the column, so both must outlive the
        // menu; i stays the one given here.
        items.append({size, QString::number(size),
                      [this, i, &fontSizes, size] { changeFontSize(i, fontSizes, size); }});
    }
    return items;
}

void CommonFunctionProvider::rotateSelectedElement()
{
    for (ElementKind kind : kRotatableKinds) {
        // Only the first flagged kind is considered; the search ends there even when that kind has
        // no rotations.
        if (model_.selectedFlag(kind)) {
            if (ModelColumn<double> *rotations = model_.rotations(kind))
                rotateFunction(*rotations, model_.selectedIndex(kind));
            return;
        }
    }
}

std::optional<ElementRef> CommonFunctionProvider::elementToDelete() const
{
    for (ElementKind kind : kCombinedOrder) {
        if (model_.selectedFlag(kind))
            return ElementRef{kind, model_.selectedIndex(kind)};
    }
    // An empty result means that no kind is flagged as selected.
    return std::nullopt;
}
