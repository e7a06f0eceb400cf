// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QObject>
#include <QPointF>

#include <functional>

class QKeyEvent;
class QWidget;

// The keyboard of the label screen. Shortcuts for the screen's actions work
// wherever the focus is inside the screen, except that a focused text field
// keeps its own editing keys (Ctrl+C, Ctrl+V, ...; in a panel's content box
// the undo and redo keys are the label's). While the canvas has the focus,
// the arrow keys nudge the selection (0.5 mm, with Shift 5 mm), Escape
// clears it, Delete and Backspace remove the selected element, and typing
// goes on into the content box of the selected element's panel (which
// takes the focus).
//
// It also marks where undo steps begin: every mouse press and every change
// of the keyboard focus starts a new step, so a drag, or the typing in one
// field, is one step.
class LabelEditingKeys : public QObject {
    Q_OBJECT
  public:
    struct Actions {
        std::function<void()> undo;
        std::function<void()> redo;
        std::function<void()> save;
        std::function<void()> print;
        std::function<void()> deleteElement;
        std::function<void()> copy;
        std::function<void()> cut;
        std::function<void()> paste;
        std::function<void()> duplicate;
        std::function<void()> zoomIn;
        std::function<void()> zoomOut;
        std::function<void()> zoomReset;
        std::function<void(QPointF millimetres)> nudge;
        std::function<void()> clearSelection;
        std::function<void()> startNewStep;
    };

    static constexpr double kNudgeMm = 0.5;
    static constexpr double kLargeNudgeMm = 5.0;

    LabelEditingKeys(QWidget *screen, QWidget *canvas, Actions actions);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    bool canvasKey(int key, Qt::KeyboardModifiers modifiers);
    bool typeIntoPanel(const QKeyEvent &key);

    QWidget *screen_;
    QWidget *canvas_;
    Actions actions_;
};
