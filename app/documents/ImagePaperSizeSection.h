// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

#include <functional>

class CustomHeaderField;
class CustomInputField;
class DImageProvider;
class PrinterSettings;
class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The settings column of image printing: paper size (aspect lock, width and
// height, the height first when the picture is turned a quarter), paper
// pages, rotation, and the print settings with the Dither switch.
class ImagePaperSizeSection : public QWidget {
    Q_OBJECT
  public:
    ImagePaperSizeSection(DImageProvider &provider, std::function<void()> onPrint,
                          QWidget *parent = nullptr);

    CustomInputField *widthRow() const { return widthRow_; }
    CustomInputField *heightRow() const { return heightRow_; }
    QCheckBox *aspectBox() const { return aspectBox_; }
    QCheckBox *ditherBox() const { return ditherBox_; }
    QPushButton *rotationBox() const { return rotationBox_; }
    PrinterSettings *printerSettings() const { return settings_; }

  private:
    void refresh();
    void retranslate();

    DImageProvider &provider_;
    CustomHeaderField *paperSize_;
    CustomHeaderField *paperPage_;
    CustomHeaderField *rotationPage_;
    CustomHeaderField *printSettings_;
    QLabel *aspectLabel_;
    QCheckBox *aspectBox_;
    QVBoxLayout *sizeRows_;
    CustomInputField *widthRow_;
    CustomInputField *heightRow_;
    CustomInputField *startRow_;
    CustomInputField *endRow_;
    QLabel *rotationCaption_;
    QPushButton *rotationBox_;
    QCheckBox *ditherBox_;
    PrinterSettings *settings_;
};
