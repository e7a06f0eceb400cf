// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/ElementKind.h"

#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class DashboardOption;
class FirstColumOption;
class LabelHistory;
class SecondColumOption;
class UnsavedChangesDialog;

// The label design screen: the toolbar, the information and zoom bar, and
// the working area with the add-element column, the canvas and the editing
// panel. It keeps no label data: everything lives in the label model and
// the state objects, whose notifications it follows.
class LabelPrintScreen : public QWidget {
    Q_OBJECT
  public:
    // A new label of the given size in millimetres, or a saved one (its id,
    // and the source "Local") to load into the label.
    LabelPrintScreen(int labelWidth, int labelHeight, std::optional<int> templateId = {},
                     const QString &templateSource = {}, QWidget *parent = nullptr);

    std::optional<int> templateId() const { return templateId_; }
    int labelWidth() const { return labelWidth_; }
    int labelHeight() const { return labelHeight_; }
    QString templateSource() const { return templateSource_; }

    FirstColumOption *toolbar() const { return toolbar_; }
    SecondColumOption *infoBar() const { return infoBar_; }
    DashboardOption *workingArea() const { return workingArea_; }

    // The toolbar's actions.
    void back();
    void onSave();
    void print();
    void deleteElement();
    void labelSetup();
    void rotate();
    // Undo history of this label: cleared when a label is opened or created.
    LabelHistory *history() const { return history_; }
    void undo();
    void redo();
    // The label as it is has been saved (template storage's save or update
    // of this label does this by itself).
    void markSaved();

    // The selected element (in multi-selection mode the first collected one)
    // to the clipboard (false when there is none, or it has nothing to copy,
    // as an image whose picture was never chosen); cut also removes it.
    bool copyElement();
    void cutElement();
    // Appends the clipboard's element a few millimetres from where it was
    // copied and selects it; duplicate does the same with the selected
    // element, leaving the clipboard alone.
    void pasteElement();
    void duplicateElement();
    static constexpr double kPasteShiftMm = 3.0;
    // Moves the selection by millimetres, kept inside the label.
    void nudge(QPointF millimetres);

    // The question asked before unsaved changes are left (Back, closing the
    // window); nullptr while none is open.
    UnsavedChangesDialog *unsavedChangesQuestion() const;

    // Captures the label and opens the print settings dialog with it; an
    // element that will not print as asked makes it ask first.
    void printSettingDialog(int widthMm, int heightMm);

    // How long Save and Print wait after clearing the highlights.
    static void setCaptureDelay(int milliseconds);

  protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void openPrintDialog(int widthMm, int heightMm);
    void rebuild();
    void leave();
    // Runs `leave` at once when nothing is unsaved, else after the user's
    // answer (Discard); Save starts the save action and stays.
    void askBeforeLeaving(std::function<void()> leave);
    std::optional<ElementRef> selectedElement() const;
    // The saved label's name, as template storage lists it; empty otherwise.
    QString templateName() const;
    double canvasUnitsPerMm() const;
    void retranslate();

    std::optional<int> templateId_;
    int labelWidth_;
    int labelHeight_;
    QString templateSource_;
    // Set when the back button leaves the screen; a capture still waiting
    // then does nothing.
    bool left_ = false;
    // Set once the user has agreed to leave; the window may close then.
    bool leaving_ = false;
    QPointer<QWidget> watchedWindow_;
    QPointer<UnsavedChangesDialog> question_;
    LabelHistory *history_;
    // The history's position when template storage took the label to save.
    std::optional<int> savingAt_;
    // Save chosen in the question: how to leave once saved.
    std::function<void()> leaveAfterSave_;
    int leaveAfterSaveIndex_ = 0;
    FirstColumOption *toolbar_;
    SecondColumOption *infoBar_;
    DashboardOption *workingArea_;
};
