// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QByteArray>
#include <QWidget>

class ImagePreviewArea;
class PdfProvider;
class QLabel;
class QPushButton;
class QToolButton;

// The page view of PDF printing: the page on view (its crop once cropped)
// in the tinted preview area, turned by the rotation for display, with the
// Crop Pdf button and the page navigator (back arrow, page number, forward
// arrow) under it. Pages are decoded from their PNG bytes on a worker; the
// first page shows as soon as it is rendered.
class PdfImageViewSection : public QWidget {
    Q_OBJECT
  public:
    explicit PdfImageViewSection(PdfProvider &provider, QWidget *parent = nullptr);

    ImagePreviewArea *pageView() const { return view_; }
    QPushButton *cropButton() const { return cropButton_; }
    QToolButton *backArrow() const { return back_; }
    QToolButton *forwardArrow() const { return forward_; }
    QLabel *pageBox() const { return pageBox_; }
    // The page whose picture is on view (counted from 1), 0 for none.
    int shownPage() const { return shownPage_; }

  signals:
    void cropRequested();

  private:
    void refresh();
    void retranslate();
    void showPage(int index, const QByteArray &png);

    PdfProvider &provider_;
    ImagePreviewArea *view_;
    QPushButton *cropButton_;
    QToolButton *back_;
    QToolButton *forward_;
    QLabel *pageBox_;
    QByteArray shownBytes_;
    int shownPage_ = 0;
    int wantedPage_ = 0;
};
