// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

#include <functional>

class CustomHeaderField;
class CustomInputField;
class ObservableState;
class PrinterSettings;
class TextFieldController;
class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

// What a settings column shows and changes: the state object it follows,
// its fields, and the operations its controls call.
struct PaperSizeBinding {
    ObservableState &state;
    TextFieldController &widthField;
    TextFieldController &heightField;
    TextFieldController &startPageField;
    TextFieldController &endPageField;
    std::function<bool()> keepAspectRatio;
    std::function<void(bool)> setAspectRatio;
    std::function<int()> rotation;
    std::function<void()> rotate;
    std::function<void(qint64)> widthChanged;
    std::function<void(qint64)> heightChanged;
    std::function<void()> print;
    // Empty: no Dither switch.
    std::function<bool()> dither;
    std::function<void(bool)> setDither;
};

// The settings column of image and PDF printing: paper size (aspect lock,
// width and height, the height first when the pages are turned a quarter),
// paper pages, rotation, and the print settings (with the Dither switch when
// the binding has one).
class PaperSizeSection : public QWidget {
    Q_OBJECT
  public:
    explicit PaperSizeSection(PaperSizeBinding binding, QWidget *parent = nullptr);

    CustomInputField *widthRow() const { return widthRow_; }
    CustomInputField *heightRow() const { return heightRow_; }
    QCheckBox *aspectBox() const { return aspectBox_; }
    QCheckBox *ditherBox() const { return ditherBox_; }
    QPushButton *rotationBox() const { return rotationBox_; }
    PrinterSettings *printerSettings() const { return settings_; }

  private:
    void refresh();
    void retranslate();

    PaperSizeBinding binding_;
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
    QCheckBox *ditherBox_ = nullptr;
    PrinterSettings *settings_;
};
