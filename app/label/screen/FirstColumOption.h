// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

#include <array>
#include <functional>

class MenuItem;
class QToolButton;

// The label screen's top toolbar: the back button, then Save, Print,
// Delete, Label Setup and Rotate spread evenly, then Undo and Redo.
class FirstColumOption : public QWidget {
    Q_OBJECT
  public:
    struct Actions {
        std::function<void()> back;
        std::function<void()> onSave;
        std::function<void()> print;
        std::function<void()> deleteElement;
        std::function<void()> labelSetup;
        std::function<void()> rotate;
        std::function<void()> undo;
        std::function<void()> redo;
    };

    FirstColumOption(int labelWidth, int labelHeight, Actions actions, QWidget *parent = nullptr);

    int labelWidth() const { return labelWidth_; }
    int labelHeight() const { return labelHeight_; }
    QToolButton *backButton() const { return back_; }
    // Save, Print, Delete, Label Setup, Rotate.
    const std::array<MenuItem *, 5> &menuItems() const { return items_; }
    // Undo and Redo, after the five; enabled while there is a step to take.
    MenuItem *undoItem() const { return undo_; }
    MenuItem *redoItem() const { return redo_; }
    void setHistoryState(bool canUndo, bool canRedo);

    void retranslate();

  private:
    int labelWidth_;
    int labelHeight_;
    QToolButton *back_;
    std::array<MenuItem *, 5> items_{};
    MenuItem *undo_ = nullptr;
    MenuItem *redo_ = nullptr;
};
