// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/ElementKind.h"
#include "label/model/ModelColumn.h"
#include "shell/ObservableState.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <functional>
#include <optional>

class LabelModel;

// One entry of a font size menu: its caption and what choosing it does.
struct FontSizeMenuItem {
    int size = 0;
    QString caption;
    std::function<void()> choose;
};

// The selection rules of the label: which element is selected, the
// multi-selection mode in which tapped elements are collected and dragged
// together, moving and turning elements, and the style helpers shared by the
// text and barcode panels. The selection state itself lives in the label
// model, so every instance acts on the same state; the element providers keep
// a private instance for generateBorderOff only.
class CommonFunctionProvider : public ObservableState {
    Q_OBJECT
  public:
    explicit CommonFunctionProvider(QObject *parent = nullptr);
    // For tests and tools that work on a label model of their own.
    explicit CommonFunctionProvider(LabelModel &model, QObject *parent = nullptr);

    // The last states chosen in the style controls of the text and barcode
    // panels.
    bool lastBold = false;
    bool lastItalic = false;
    bool lastUnderline = false;
    bool lastStrikeThrough = false;
    double lastFontSize = 25.0;

    // Makes the kind the selected one (flag true) or selects nothing of it
    // (flag false); ends multi-selection mode. Called when elements are
    // added and removed.
    void generateBorderOff(ElementKind kind, bool flag);
    // A touch-down on element i of the kind.
    void showBorderContainerFlag(ElementKind kind, int i);
    // Selects the kind and unselects all others; no notification.
    void resetOtherBorders(ElementKind kind);
    // Marks the kind selected when the combined number is collected; no
    // notification.
    void setBorderForWidget(ElementKind kind, int combinedNumber);
    // Removes every highlight; the open editing panel stays.
    void clearAllBorder();
    // Unmarks every table cell; no notification.
    void tableCellBorderOff();
    // Enters (true) or leaves (false) multi-selection mode.
    void lockWidget(bool flag);
    // The combined element number of element i of the kind.
    int getWidgetOffset(ElementKind kind, int i) const;
    // A pan update on an element: moves the collected elements in
    // multi-selection mode, else the selected element.
    void movingWidget(QPointF delta);
    // One quarter turn clockwise on the screen: 0 → −π/2 → π → π/2 → 0.
    void rotateFunction(ModelColumn<double> &rotations, int i);

    void toggleBold(ModelColumn<bool> &bold, int i);
    void toggleItalic(ModelColumn<bool> &italic, int i);
    void toggleTextUnderline(ModelColumn<bool> &underline, ModelColumn<bool> &strikeThrough, int i);
    void toggleStrikeThrough(ModelColumn<bool> &underline, ModelColumn<bool> &strikeThrough, int i);
    // Stores x (25.0 when x is not a number) as the font size of element i.
    void changeFontSize(int i, ModelColumn<double> &fontSizes, double x);
    // The entries 10, 15, … 100 of a font size menu for element i.
    QList<FontSizeMenuItem> generateMenuItems(int i, ModelColumn<double> &fontSizes);

    // The toolbar's Rotate button: turns the selected text, barcode, image
    // or icon a quarter turn.
    void rotateSelectedElement();
    // The element that the toolbar's Delete button removes: the selected
    // element of the first kind whose selected flag is set.
    std::optional<ElementRef> elementToDelete() const;

  private:
    LabelModel &model_;
};
