// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/ElementKind.h"

#include <QWidget>

#include <optional>

class QTextEdit;
class QVBoxLayout;

// The editing panel column of the label screen: the panel of the first kind
// (text, barcode, QR code, shape, table) whose panel flag is set, or nothing.
// A shown panel follows its element by itself; rebuild() only swaps panels
// when another kind's panel is due.
class DataInputContainer : public QWidget {
    Q_OBJECT
  public:
    explicit DataInputContainer(QWidget *parent = nullptr);

    void rebuild();

    std::optional<ElementKind> shownKind() const { return shownKind_; }
    QWidget *panel() const { return panel_; }
    // The content box of the shown panel when its element alone is selected
    // and its kind takes typing there (text, barcode, QR code); else nullptr.
    QTextEdit *typingTarget() const;

  private:
    QVBoxLayout *layout_;
    std::optional<ElementKind> shownKind_;
    QWidget *panel_ = nullptr;
};
