// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

#include <functional>

class ModelSelector;
class PrinterSdkProvider;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QToolButton;
class SelectPrinterModelProvider;

// The print settings panel: printer model, copies, speed, density, contrast
// and a Print button whose action the place showing the panel gives. It
// always shows and edits the settings in force (label or document) and keeps
// nothing of its own. Shown in the label print dialog and on the image and
// PDF print screens.
class PrinterSettings : public QWidget {
    Q_OBJECT
  public:
    // The registry's PrinterSdkProvider and SelectPrinterModelProvider.
    explicit PrinterSettings(std::function<void()> onPrint, QWidget *parent = nullptr);
    PrinterSettings(PrinterSdkProvider &printerSdk, SelectPrinterModelProvider &models,
                    std::function<void()> onPrint, QWidget *parent = nullptr);

  private:
    void refresh();
    void retranslate();

    PrinterSdkProvider &printerSdk_;
    std::function<void()> onPrint_;
    QLabel *printerLabel_;
    QLabel *copiesLabel_;
    QLabel *speedLabel_;
    QLabel *densityLabel_;
    QLabel *contrastLabel_;
    QLineEdit *copiesField_;
    QLabel *speedValue_;
    QSlider *densitySlider_;
    QLabel *densityValue_;
    QPushButton *contrastBox_;
    QPushButton *printButton_;
};
