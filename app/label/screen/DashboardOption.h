// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

class ClickableButtonContainer;
class DataInputContainer;
class QScrollArea;
class TeamPlateContainer;

// The label screen's working area: the add-element column, the canvas in
// the middle (centred, scrolling where it is larger than the area; a tap
// beside it clears every highlight) and the editing panel on the right.
class DashboardOption : public QWidget {
    Q_OBJECT
  public:
    explicit DashboardOption(QWidget *screen, QWidget *parent = nullptr);

    // Takes the label model's current state: canvas and panel.
    void rebuild();
    void retranslate();

    ClickableButtonContainer *addColumn() const { return addColumn_; }
    TeamPlateContainer *canvas() const { return canvas_; }
    QScrollArea *canvasArea() const { return canvasArea_; }
    DataInputContainer *panel() const { return panel_; }

  private:
    void rescale();

    ClickableButtonContainer *addColumn_;
    QScrollArea *canvasArea_;
    TeamPlateContainer *canvas_;
    QScrollArea *panelArea_;
    DataInputContainer *panel_;
};
