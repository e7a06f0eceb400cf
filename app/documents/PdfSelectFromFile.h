// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

class DAnimationLoaderWidget;
class FileSelectionCard;
class FilePickerProvider;
class QStackedWidget;

// The "Document Print" page: a card whose button lets the user pick a PDF
// or an office document; while a document is converted, the converting
// animation takes the card's place.
class PdfSelectFromFile : public QWidget {
    Q_OBJECT
  public:
    explicit PdfSelectFromFile(QWidget *parent = nullptr);

    FilePickerProvider &provider() const { return *provider_; }
    FileSelectionCard *card() const { return card_; }
    DAnimationLoaderWidget *convertingAnimation() const { return converting_; }
    bool isShowingAnimation() const;

  private:
    void refresh();
    void retranslate();

    FilePickerProvider *provider_;
    QStackedWidget *stack_;
    FileSelectionCard *card_;
    DAnimationLoaderWidget *converting_;
};
