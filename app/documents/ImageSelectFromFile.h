// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

class FileSelectionCard;
class FilePickerProvider;

// The "Image Print" page: a card whose button lets the user pick a PNG or
// JPEG, which opens the image print screen.
class ImageSelectFromFile : public QWidget {
    Q_OBJECT
  public:
    explicit ImageSelectFromFile(QWidget *parent = nullptr);

    FilePickerProvider &provider() const { return *provider_; }
    FileSelectionCard *card() const { return card_; }

  private:
    void retranslate();

    FilePickerProvider *provider_;
    FileSelectionCard *card_;
};
