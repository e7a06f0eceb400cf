// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

#include <array>

class DropDownButton;
class PanelRow;
class PanelSectionTitle;
class QToolButton;

// The font style part of the barcode panel: whether the selected barcode
// shows its human-readable line, and the line's font, size and style.
class BarcodeFontStyleField : public QWidget {
    Q_OBJECT
  public:
    explicit BarcodeFontStyleField(QWidget *parent = nullptr);

    void refresh();
    void retranslate();

    // Bold, italic, underline, strike-through.
    const std::array<QToolButton *, 4> &styleButtons() const { return styleButtons_; }
    DropDownButton *sizeDropDown() const { return sizeDropDown_; }
    QToolButton *showTextButton() const { return showTextButton_; }

  private:
    void stylePressed(int button, bool checked);

    PanelSectionTitle *title_;
    PanelRow *fontRow_;
    PanelRow *sizeRow_;
    PanelRow *styleRow_;
    PanelRow *showTextRow_;
    DropDownButton *fontDropDown_;
    DropDownButton *sizeDropDown_;
    std::array<QToolButton *, 4> styleButtons_{};
    QToolButton *showTextButton_;
};
