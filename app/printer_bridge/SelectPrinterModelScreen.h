// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class SelectPrinterModelProvider;

// The new-label screen, the dashboard's "New Label" page: choose the printer
// model, set the label's width and height in millimetres, and Create. It
// searches for printers each time it is shown and follows the model
// selection.
class SelectPrinterModelScreen : public QWidget {
    Q_OBJECT
  public:
    // The registry's SelectPrinterModelProvider.
    explicit SelectPrinterModelScreen(QWidget *parent = nullptr);
    explicit SelectPrinterModelScreen(SelectPrinterModelProvider &models,
                                      QWidget *parent = nullptr);

  protected:
    void showEvent(QShowEvent *event) override;
    // Enter in the form (a size box, the model choice) is Create.
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void retranslate();

    SelectPrinterModelProvider &models_;
    QLabel *title_;
    QLabel *modelLabel_;
    QLabel *widthLabel_;
    QLabel *heightLabel_;
    QLineEdit *widthField_;
    QLineEdit *heightField_;
    QPushButton *createButton_;
};
