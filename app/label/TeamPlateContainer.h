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
// Gestures: a touch-down on an element selects it before any pan update
// reaches it, so a drag on an unselected element moves that element; a drag
// on the resize handle goes to the element kind's resize action; a tap on
// the canvas outside the elements clears every highlight.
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

    QSizeF canvasSize() const;
    void paintLoading(QPainter &painter) const;
    void longPressed();

    Gesture gesture_ = Gesture::None;
    std::optional<ElementHit> hit_;
    QPointF pressPosition_;
    QPointF lastPosition_;
    bool panning_ = false;
    QTimer longPressTimer_;
};
