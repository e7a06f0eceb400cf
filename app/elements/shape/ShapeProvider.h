// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "elements/ElementMenuItem.h"
#include "label/CommonFunctionProvider.h"
#include "shell/ObservableState.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

class LabelModel;

// The operations on the shape elements of the label: add, delete, choose the
// figure and the outline width of the selected shape, switch it between its
// free and its fixed size, and resize it by the handle. The elements live in
// the label model's shape group.
class ShapeProvider : public ObservableState {
    Q_OBJECT
  public:
    static constexpr double kMinimumSize = 10.0;

    explicit ShapeProvider(QObject *parent = nullptr);
    explicit ShapeProvider(LabelModel &model, QObject *parent = nullptr);

    // Shape elements are drawn and saved from now on.
    void setShowFigureWidget();
    // Adds a 60 × 60 square below the others and selects it.
    void generateShapeCode();
    // Removes shape i; an index outside the list removes nothing.
    void deleteShapeCode(int i);

    // The four figure names in key order: Chinese for "zh", else the keys.
    QStringList getShapeNames(const QString &languageCode) const;
    // One drop-down entry per display name; choosing one remembers its
    // position and sets the selected shape's figure.
    QList<ElementMenuItem> shapeTypeMenuItems(const QString &languageCode);
    // The position (0 to 3) of the figure last chosen in the drop-down; one
    // value for all shapes.
    int selectedShapeIndex() const { return selectedShapeIndex_; }
    void setSelectedShapeIndex(int position);
    // The selected shape's figure key, and its figure flags to match.
    void setShapeType(const QString &key);
    // Sets the selected shape's four figure flags from a key; a key that is
    // none of the four changes no flag.
    void onCallFunction(const QString &key);
    // The outline widths 2 to 10 for the selected shape.
    QList<ElementMenuItem> generateMenuItems();
    // Switches the selected shape between its free and its fixed size.
    void fixedFigureSizeSwitch();
    // Resizes the selected shape by the drag, to no less than 10 × 10. In the
    // fixed size the new width is the old height plus the horizontal delta.
    void handleResizeGesture(QPointF delta);

  private:
    LabelModel &model_;
    // Used for generateBorderOff only.
    CommonFunctionProvider selection_;
    int selectedShapeIndex_ = 0;
};
