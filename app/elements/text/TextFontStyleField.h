// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/TextAlignment.h"

#include <QWidget>

#include <array>

class DropDownButton;
class PanelRow;
class PanelSectionTitle;
class QToolButton;

// The font style part of the text panel: font, size, alignment and style of
// the selected text element.
class TextFontStyleField : public QWidget {
    Q_OBJECT
  public:
    explicit TextFontStyleField(QWidget *parent = nullptr);

    void refresh();
    void retranslate();

    const std::array<QToolButton *, 4> &alignButtons() const { return alignButtons_; }
    // Bold, italic, underline, strike-through.
    const std::array<QToolButton *, 4> &styleButtons() const { return styleButtons_; }
    DropDownButton *sizeDropDown() const { return sizeDropDown_; }

  private:
    void alignmentPressed(TextAlignment alignment, bool checked);
    void stylePressed(int button, bool checked);

    PanelSectionTitle *title_;
    PanelRow *fontRow_;
    PanelRow *sizeRow_;
    PanelRow *alignRow_;
    PanelRow *styleRow_;
    DropDownButton *fontDropDown_;
    DropDownButton *sizeDropDown_;
    std::array<QToolButton *, 4> alignButtons_{};
    std::array<QToolButton *, 4> styleButtons_{};
};
