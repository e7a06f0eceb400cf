// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

class DropDownButton;
class PanelRow;
class PanelSectionTitle;

// The style part of the QR code panel: the error correction level of the
// selected QR code, and three drop-downs that only show the fixed settings
// (automatic version, ANSI eyes, square modules).
class QrcodeStyleField : public QWidget {
    Q_OBJECT
  public:
    explicit QrcodeStyleField(QWidget *parent = nullptr);

    void refresh();
    void retranslate();

    DropDownButton *versionDropDown() const { return versionDropDown_; }
    DropDownButton *errorLevelDropDown() const { return errorLevelDropDown_; }

  private:
    PanelSectionTitle *title_;
    PanelRow *versionRow_;
    PanelRow *errorLevelRow_;
    PanelRow *eyeStyleRow_;
    PanelRow *dataModuleRow_;
    DropDownButton *versionDropDown_;
    DropDownButton *errorLevelDropDown_;
};
