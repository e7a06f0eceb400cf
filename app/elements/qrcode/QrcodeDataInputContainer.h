// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

class PanelContentField;
class QrcodeStyleField;

// The editing panel of the selected QR code: its data and the fixed style.
class QrcodeDataInputContainer : public QWidget {
    Q_OBJECT
  public:
    explicit QrcodeDataInputContainer(QWidget *parent = nullptr);

    PanelContentField *inputField() const { return inputField_; }
    QrcodeStyleField *styleField() const { return styleField_; }

  private:
    void refresh();
    void retranslate();

    PanelContentField *inputField_;
    QrcodeStyleField *styleField_;
};
