// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QComboBox>

class SelectPrinterModelProvider;

// The printer model selector of the new-label screen and of the print
// settings: its entries are the models of attached printers, its value the
// chosen model. Picking an entry chooses that model; a click while it has no
// entries searches for printers instead of opening an empty menu.
class ModelSelector : public QComboBox {
    Q_OBJECT
  public:
    explicit ModelSelector(SelectPrinterModelProvider &models, QWidget *parent = nullptr);

    void showPopup() override;

  private:
    void refresh();

    SelectPrinterModelProvider &models_;
};
