// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/LabelDrawing.h"

#include <QPointF>
#include <QTimer>
#include <QWidget>

#include <optional>

// The label canvas: a white rectangle with the label's proportions showing
// every element of the label model, with the selected element's highlight
// and resize handle above them. It keeps no state of its own: rebuild()
// re-reads the label size and zoom, and every paint draws the model.
//
// The model is drawn scaled by the zoom: at zoom 2.0 the label and its
// elements are twice as large on screen, while their positions and sizes
// (canvas units) stay what they are.
//
// Gestures: a touch-down on an element selects it before any pan update
// reaches it, so a drag on an unselected element moves that element; a pan
// starts after a movement of 2 pixels (less is a tap) and moves the element
// by the whole distance from the press, divided by the zoom, so it follows
// the pointer. A drag on the resize handle goes to the element kind's resize
// action; a tap on the canvas outside the elements clears every highlight. A
// long press goes to the kinds that have a long-press action, and only then
// ends the gesture. A press on an element gives the canvas the keyboard focus.
class TeamPlateContainer : public QWidget {
    Q_OBJECT
  public:
    explicit TeamPlateContainer(QWidget *parent = nullptr);

    // Takes the current label size and zoom and repaints.
    void rebuild();

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

  private:
    enum class Gesture { None, Background, Element, Resize };

    // The canvas in canvas units, and screen pixels per canvas unit.
    QSizeF canvasSize() const;
    double scale() const;
    QPointF toCanvas(QPointF screenPoint) const;
    void paintLoading(QPainter &painter) const;
    void longPressed();

    Gesture gesture_ = Gesture::None;
    std::optional<ElementHit> hit_;
    QPointF pressPosition_;
    QPointF lastPosition_;
    bool panning_ = false;
    QTimer *longPressTimer_;
};
