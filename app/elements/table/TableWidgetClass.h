// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "elements/table/CustomGridTable.h"
#include "label/ElementView.h"

#include <QPoint>
#include <QPointF>
#include <QSizeF>

#include <memory>
#include <optional>

class LabelModel;

// Draws one table element: its grid inside a box with a 3-unit border. The
// cell highlights (tapped light blue, long-pressed light green) belong to
// the selected table only and are part of the selection layer, so they never
// reach a capture or a print.
class TableWidgetClass : public ElementView {
  public:
    static constexpr double kBorderWidth = 3.0;

    TableWidgetClass(CustomGridTable grid, bool selectedTable);

    QSizeF boxSize() const override;
    void paint(QPainter &painter) const override;
    void paintSelection(QPainter &painter) const override;

    const CustomGridTable &grid() const { return grid_; }
    // The grid's origin in the box.
    static QPointF gridOrigin() { return {kBorderWidth, kBorderWidth}; }

  private:
    CustomGridTable grid_;
    bool selectedTable_;
};

// The view of table element i of the label model.
std::unique_ptr<ElementView> tableWidgetDataModel(const LabelModel &model, int i);

// The grid position (row in y, column in x) of the cell of table i under a
// point of the table's box: the cell's own top-left position, as its
// rowIndex and colIndex say. Nothing on the border or outside every cell.
std::optional<QPoint> tableCellAt(const LabelModel &model, int i, QPointF boxPoint);

// Lets the label drawing draw the table elements (see registerElementKinds).
void registerTableElementView();
