// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

class PanelSectionTitle;
class QPushButton;

// The merge part of the table panel: "Combine cell" (the wider button)
// merges the selected cells, "Split" splits the one selected cell. Labels
// stay on one line, cut with an ellipsis when too long.
class TableMergeOption : public QWidget {
    Q_OBJECT
  public:
    explicit TableMergeOption(QWidget *parent = nullptr);

    void retranslate();

    QPushButton *combineButton() const { return combine_; }
    QPushButton *splitButton() const { return split_; }

  private:
    PanelSectionTitle *title_;
    QPushButton *combine_;
    QPushButton *split_;
};
