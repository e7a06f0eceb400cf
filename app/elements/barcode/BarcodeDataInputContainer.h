// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>
#include <QWidget>

class BarcodeFontStyleField;
class BarcodeTypeField;
class PanelContentField;

// The editing panel of the selected barcode: its data, its symbology and the
// style of its human-readable line. When an edit leaves data that the
// symbology refuses, a note under the data box says why; a "Format
// Exception" toast says it too, after the canvas has drawn the error
// presentation, once each time the data goes from accepted to refused. A
// symbol too small to scan has a note that says how wide it must be.
class BarcodeDataInputContainer : public QWidget {
    Q_OBJECT
  public:
    explicit BarcodeDataInputContainer(QWidget *parent = nullptr);

    PanelContentField *inputField() const { return inputField_; }
    BarcodeTypeField *typeField() const { return typeField_; }
    BarcodeFontStyleField *fontStyleField() const { return fontStyleField_; }

  private:
    void refresh();
    void retranslate();
    void reportFormatError();
    // Why the selected barcode does not print as asked, or an empty text.
    QString note(int selected) const;

    PanelContentField *inputField_;
    BarcodeTypeField *typeField_;
    BarcodeFontStyleField *fontStyleField_;
    // The barcode whose refused data the toast has reported, or -1.
    int refusalToldFor_ = -1;
};
