// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/ElementKind.h"

#include <QWidget>

#include <array>

class QToolButton;

// The add-element column: one entry per element kind, each an icon and a
// caption, which runs the kind's add action.
class ClickableButtonContainer : public QWidget {
    Q_OBJECT
  public:
    explicit ClickableButtonContainer(QWidget *screen, QWidget *parent = nullptr);

    QToolButton *entry(ElementKind kind) const { return entries_[static_cast<std::size_t>(kind)]; }

    void retranslate();

  private:
    void rescale();

    std::array<QToolButton *, kCombinedOrder.size()> entries_{};
};
