// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QRectF>
#include <QWidget>

class ClickableButtonContainer;
class DataInputContainer;
class QScrollArea;
class TeamPlateContainer;

// The label screen's working area: the add-element column, the canvas in
// the middle (centred, scrolling where it is larger than the area; a tap
// beside it clears every highlight; Ctrl+wheel zooms) and the editing panel
// on the right. New elements go to the middle of the part of the canvas it
// shows.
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

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void rescale();
    // The part of the canvas in view, in canvas units.
    QRectF visibleCanvas() const;
    // One zoom step for every notch of the wheel turned with Ctrl held.
    void zoomByWheel(int angle);

    ClickableButtonContainer *addColumn_;
    QScrollArea *canvasArea_;
    TeamPlateContainer *canvas_;
    QScrollArea *panelArea_;
    DataInputContainer *panel_;
    int wheelAngle_ = 0;
};
