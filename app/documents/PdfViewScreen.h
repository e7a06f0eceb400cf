// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>
#include <QWidget>

class PdfImageViewSection;
class PdfPaperSizeSection;
class PdfProvider;
class ProgressDialog;
class QLabel;

// Prints the pages of a PDF: the settings column beside the page view, under
// a top bar with the back button. Opens on the registry's PdfProvider, loads
// the document after the first frame and puts the document print settings
// in force. Shows the load's and the print's outcomes as toasts.
class PdfViewScreen : public QWidget {
    Q_OBJECT
  public:
    explicit PdfViewScreen(const QString &path, QWidget *parent = nullptr);

    QString path() const { return path_; }
    PdfPaperSizeSection *settingsSection() const { return settings_; }
    PdfImageViewSection *pageSection() const { return pages_; }

    // Opens the crop dialog over the page on view.
    void cropPdfPage();
    // The print action: the progress dialog with its cancel button, then
    // the print of the page range.
    void createBitmapImages();
    // The open printing dialog, if any.
    ProgressDialog *printingDialog() const;

  private:
    void refresh();
    void retranslate();

    QString path_;
    PdfProvider &provider_;
    QLabel *title_;
    PdfPaperSizeSection *settings_;
    PdfImageViewSection *pages_;
    bool failureShown_ = false;
};
