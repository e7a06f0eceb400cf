// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

#include <array>

class PanelSectionTitle;
class QToolButton;

// The rows and columns part of the table panel: Add Row, Delete Row, the
// column section title, Add Colum and Delete Column, each an icon with a
// label acting on press. They are always enabled; a press whose condition is
// not met (no selection to delete from, the last row or column) changes
// nothing.
class TableAddDeleteColumn : public QWidget {
    Q_OBJECT
  public:
    explicit TableAddDeleteColumn(QWidget *parent = nullptr);

    void retranslate();

    // Add Row, Delete Row, Add Colum, Delete Column.
    const std::array<QToolButton *, 4> &actionRows() const { return actions_; }

  private:
    PanelSectionTitle *columnTitle_;
    std::array<QToolButton *, 4> actions_{};
};
