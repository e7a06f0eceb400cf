// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class DashboardOption;
class FirstColumOption;
class SecondColumOption;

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
    // Captures the label and opens the print settings dialog with it.
    void printSettingDialog(int widthMm, int heightMm);

    // How long Save and Print wait after clearing the highlights.
    static void setCaptureDelay(int milliseconds);

  private:
    void rebuild();
    void retranslate();

    std::optional<int> templateId_;
    int labelWidth_;
    int labelHeight_;
    QString templateSource_;
    // Set when the back button leaves the screen; a capture still waiting
    // then does nothing.
    bool left_ = false;
    FirstColumOption *toolbar_;
    SecondColumOption *infoBar_;
    DashboardOption *workingArea_;
};

// Lets the New Label page's Create open the label screen; called once at start.
void installLabelScreenOpener();
