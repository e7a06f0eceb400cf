// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/LabelSnapshot.h"

#include <QObject>
#include <QSize>

#include <functional>

class LabelModel;
class QUndoStack;

// The undo history of one label. It keeps the stored state of the label as
// it was after the last change it saw; record() (called whenever a state
// object of the label notifies) compares the label with it and, when they
// differ, pushes one step holding both. Changes of one gesture (a drag, the
// typing in one field) merge into one step until startNewStep().
//
// Undo and redo put a snapshot back into the model, apply its label size
// and call `changed` so that everything showing the label refreshes.
class LabelHistory : public QObject {
    Q_OBJECT
  public:
    // How the history reaches the label size and tells the label's observers.
    struct Binding {
        std::function<QSize()> labelSize;
        std::function<void(QSize)> setLabelSize;
        std::function<void()> changed;
    };

    static constexpr int kStepLimit = 200;

    LabelHistory(LabelModel &model, Binding binding, QObject *parent = nullptr);
    ~LabelHistory() override;

    QUndoStack *stack() const { return stack_; }

    // Takes the change since the last record as a step (or into the step of
    // the current gesture); nothing when the stored state did not change.
    void record();
    // The next change starts a step of its own.
    void startNewStep();
    // The label as it is now is the start: no steps, nothing unsaved.
    void reset();
    // The label as it is now has been saved.
    void markSaved();
    // Whether the label differs from the start or the last save: a change
    // that was undone again does not count.
    bool hasUnsavedChanges() const;

    void undo();
    void redo();

  signals:
    // After every change of the steps, the clean state or the position.
    void stepsChanged();

  private:
    class Step;
    void restore(const LabelSnapshot &snapshot);

    LabelModel &model_;
    Binding binding_;
    QUndoStack *stack_;
    LabelSnapshot current_;
    int gesture_ = 0;
    bool restoring_ = false;
};
