// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "documents/PdfPageRenderer.h"
#include "documents/PdfPrintJob.h"
#include "documents/PrintPageSize.h"
#include "printer_bridge/PrinterSdkProvider.h"
#include "printer_bridge/SelectPrintModel.h"
#include "printer_bridge/TextFieldController.h"
#include "shell/ObservableState.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

// The state of PDF printing: the document's pages as PNG pictures (rendered
// once, on workers, when the document is opened for the screen), the page
// on view, the print size of every page in millimetres with its records
// for plain, turned and cropped pages, the quarter turn of the whole document, and the
// print of a page range (a PdfPrintJob reading the pages from here) through
// its own PrinterSdkProvider.
class PdfProvider : public ObservableState, private PdfPrintJob::Pages {
    Q_OBJECT
  public:
    // Caps of the size fields, in millimetres.
    static constexpr double kMaxWidth = PrintPageSize::kMaxWidth;
    static constexpr double kMaxHeight = PrintPageSize::kMaxHeight;
    static constexpr double kMaxRotatedWidth = PrintPageSize::kMaxRotatedWidth;
    static constexpr double kMaxRotatedHeight = PrintPageSize::kMaxRotatedHeight;

    using PageSize = PrintPageSize;
    // The model whose limits a print is checked against, and that narrows
    // the first size of a document.
    using SelectedModel = std::function<SelectPrintModel()>;

    explicit PdfProvider(QObject *parent = nullptr);
    ~PdfProvider() override;

    // Opens the document: counts its pages (at most pdf_pages::kMaxPages),
    // sets the default sizes, then renders page after page on workers. The
    // first page shows as soon as it is rendered (isLoading() turns false);
    // pageReady() follows each page's PNG. A file that cannot be opened ends
    // the load with loadFailure().
    // PagePictures::None opens the document for printing alone: no page is
    // rendered until a print asks for it, and the pages have no pictures
    // (cropping needs one).
    enum class PagePictures { All, None };
    void loadPdf(const QString &path, PagePictures pictures = PagePictures::All);
    void clean();

    void nextPage();
    void previousPage();
    void setCurrentPage(int page);
    void rotationFunction();
    void updateWidthHeight(int index);
    void rotationHeight(int index, double height);
    void rotationWidth(int index, double width);
    void onUserInputWidthChanged(const QString &text, int index);
    void onUserInputHeightChanged(const QString &text, int index);
    void setAspectRatio(bool keep);

    // The picture of the page on view, decoded on a worker (a second crop
    // works on the first crop's result). Fails while the page is not ready.
    QFuture<QImage> imageForCropping() const;
    // Encodes the crop on a worker, then makes it the page's picture and
    // computes its crop sizes.
    QFuture<void> saveCroppedImage(const QImage &cropped);

    // Waits DImageProvider::printDelay() (the wait of every document
    // print), then streams the pages of the range start to end, in order,
    // turned by the rotation (PdfPrintJob): a page not cropped is rendered
    // from the document straight to grey dots at the size it prints
    // (pdf_pages::PdfPrintRenderer) and handed to the print road as it is
    // (PrinterSdkProvider::printGreyPage), the next page rendered while
    // that one is sent; a cropped one prints its picture through
    // printToSdk, waited for while it is being made. The page pictures of
    // the view are never waited for. A page not cropped that is larger than
    // the selected model allows is skipped (modelSizeExceeded(), once per
    // job). Stops before the next page once cancelPrinting() is called.
    // Fails with PdfPrintError, at the first page that cannot be rendered
    // or printed with Kind::PageFailed; the pages before it are printed.
    QFuture<PdfPrintOutcome> createBitmapImages();
    void cancelPrinting();
    bool isPrinting() const { return job_ != nullptr; }

    void setSelectedModelSource(SelectedModel source) { selectedModel_ = std::move(source); }

    // State, named as the screens know it.
    bool isLoading() const { return isLoading_; }
    // Rendering goes on (pages after the first are still coming).
    bool isRendering() const override { return isRendering_; }
    const std::optional<pdf_pages::LoadError> &loadFailure() const { return loadFailure_; }
    int documentPageCount() const { return documentPageCount_; }
    int pageCount() const { return pageCount_; }
    int currentPage() const { return currentPage_; }
    int rotation() const { return rotation_; }
    bool keepAspectRatio() const { return keepAspectRatio_; }
    double heightRatio() const { return heightRatio_; }
    double widthRatio() const { return widthRatio_; }
    double pageDefaultWidth() const { return pageDefaultWidth_; }
    double pageDefaultHeight() const { return pageDefaultHeight_; }
    double rotatedDefaultWidth() const { return rotatedDefaultWidth_; }
    double rotatedDefaultHeight() const { return rotatedDefaultHeight_; }
    QSize renderSize() const { return renderSize_; }
    // PNG bytes of a page's picture (its crop once cropped); empty while it
    // is being rendered.
    QByteArray pageImage(int index) const;
    bool isCropped(int index) const override;
    // The first page, at most 800 × 700, as soon as it is rendered: shown
    // before its PNG is ready.
    QImage firstPagePreview() const { return firstPagePreview_; }
    // The size a page prints at, from the record that matches its state.
    PageSize sizeInForce(int index) const;

    TextFieldController &widthField() { return widthField_; }
    TextFieldController &heightField() { return heightField_; }
    TextFieldController &startPageField() { return startPageField_; }
    TextFieldController &endPageField() { return endPageField_; }
    PrinterSdkProvider &printerSdk() { return printerSdk_; }

  signals:
    // The document has more pages than are opened.
    void tooManyPages();
    void pageReady(int index);
    // A page of the running job is larger than the selected model allows.
    void modelSizeExceeded();

  private:
    // The pages as the print job reads them.
    QByteArray document() const override { return document_; }
    QSize renderFrame() const override { return renderSize_; }
    QByteArray picture(int index) const override { return pageImage(index); }
    bool renderFailed(int index) const override { return failedPages_.value(index); }
    PrintPageSize printSize(int index) const override { return sizeInForce(index); }
    std::shared_ptr<pdf_pages::PdfPrintRenderer> printRenderer() const override
    {
        return printRenderer_;
    }

    void startLoad(const QString &path, PagePictures pictures);
    void applyOpened(const pdf_pages::Opened &opened);
    void applyEncoded(int index, const QByteArray &png);
    void applyFailure(const pdf_pages::LoadError &error);
    void finishRendering();
    bool isQuarterTurn() const { return rotation_ == 90 || rotation_ == 270; }
    double ratioOf(int index) const; // width ÷ height of a page's picture
    void applyRotatedHeightRule(int index, double height);
    void applyRotatedWidthRule(int index, double width);
    QList<int> editedPages(int index) const;
    void storeInForce(int index, std::optional<double> width, std::optional<double> height);
    static void setNumber(TextFieldController &field, double value);

    PrinterSdkProvider printerSdk_;
    SelectedModel selectedModel_;
    bool isLoading_ = true;
    bool isRendering_ = false;
    std::optional<pdf_pages::LoadError> loadFailure_;
    bool keepAspectRatio_ = true;
    int documentPageCount_ = 0;
    int pageCount_ = 0;
    int currentPage_ = 1;
    int rotation_ = 0;
    QList<QByteArray> pageImages_;
    QList<bool> failedPages_;
    QByteArray document_;
    QList<bool> croppedPages_;
    QList<QByteArray> croppedImages_;
    QImage firstPagePreview_;
    QSize renderSize_;
    double heightRatio_ = 0;
    double widthRatio_ = 0;
    double pageDefaultWidth_ = PrintPageSize::kMaxWidth;
    double pageDefaultHeight_ = PrintPageSize::kMaxHeight;
    // The width a document of no model and no page size of its own starts
    // at; a tall document narrows it for the next.
    double startWidth_ = PrintPageSize::kMaxWidth;
    double rotatedDefaultWidth_ = 0;
    double rotatedDefaultHeight_ = 0;
    // The sizes of each page by its state; a page without one prints at
    // the default of its state.
    PageSizeRecord pageSizes_;
    PageSizeRecord rotatedSizes_;
    PageSizeRecord croppedSizes_;
    PageSizeRecord rotatedCroppedSizes_;
    // The crop's own size, which the cropped records start from.
    PageSizeRecord cropBaseSizes_;
    TextFieldController widthField_;
    TextFieldController heightField_;
    TextFieldController startPageField_;
    TextFieldController endPageField_;
    quint64 loadGeneration_ = 0;
    std::shared_ptr<std::atomic_bool> loadCancelled_;
    QFuture<void> loading_;
    // A document opened for printing alone keeps its render helper for the
    // print.
    std::shared_ptr<pdf_pages::PdfPrintRenderer> printRenderer_;
    PdfPrintJob *job_ = nullptr; // a child while it runs
};
