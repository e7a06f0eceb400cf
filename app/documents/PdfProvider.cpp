// SPDX-License-Identifier: Apache-2.0
#include "documents/PdfProvider.h"

#include "documents/DImageProvider.h"
#include "documents/DocumentFiles.h"
#include "documents/DocumentLog.h"
#include "documents/RotateImageBytes.h"
#include "printer_bridge/DecimalText.h"
#include "printer_bridge/PrintGeometry.h"
#include "printer_bridge/SelectPrinterModelProvider.h"
#include "shell/AppStateRegistry.h"
#include "shell/Providers.h"

#include <QDebug>
#include <QPointer>
#include <QPromise>
#include <QThreadPool>
#include <QTimer>
#include <QTransform>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>

namespace {

const QSize kPreviewBox{800, 700};

// One document is rendered at a time, on a thread of its own: the encoders
// keep the global pool.
QThreadPool &renderThread()
{
    static QThreadPool *pool = [] {
        auto *created = new QThreadPool;
        created->setMaxThreadCount(1);
        created->setExpiryTimeout(-1);
        return created;
    }();
    return *pool;
}

std::optional<qint64> wholeNumber(const QString &text)
{
    return parseDecimal(text);
}

} // namespace

struct PdfProvider::PrintJob {
    QPromise<PdfPrintOutcome> promise;
    PdfPrintOutcome outcome;
    int next = 0;
    int end = 0;
    int rotation = 0;
    bool cancelled = false;
    // Abandons a page being rendered: the provider is going away.
    std::shared_ptr<std::atomic_bool> stop = std::make_shared<std::atomic_bool>(false);
    bool waitingForPage = false;
};

PdfPrintError PdfPrintError::pageFailed(int page, std::exception_ptr cause)
{
    std::string why = "unknown error";
    try {
        std::rethrow_exception(cause);
    } catch (const std::exception &error) {
        why = error.what();
    } catch (...) {
    }
    PdfPrintError error(Kind::PageFailed,
                        "page " + std::to_string(page) + " was not printed: " + why);
    error.page_ = page;
    error.cause_ = std::move(cause);
    return error;
}

PdfProvider::PdfProvider(QObject *parent)
    : ObservableState(parent), selectedModel_([] {
          // The command line runs without a registry, and without a model
          // until it has found the printer.
          return AppStateRegistry::exists() ? Providers::selectModelProvider().selectedPrintModel()
                                            : SelectPrintModel();
      })
{
}

PdfProvider::~PdfProvider()
{
    if (loadCancelled_)
        *loadCancelled_ = true;
    if (job_)
        *job_->stop = true;
    loading_.waitForFinished();
}

void PdfProvider::clean()
{
    currentPage_ = 1;
    rotation_ = 0;
    heightRatio_ = 0;
    widthRatio_ = 0;
    pageImages_.clear();
    failedPages_.clear();
    document_.clear();
    croppedPages_.clear();
    croppedImages_.clear();
    firstPagePreview_ = QImage();
    for (Record *record : {&pageWidths_, &pageHeights_, &rotatedWidths_, &rotatedHeights_,
                           &croppedWidths_, &croppedHeights_, &rotatedCroppedWidths_,
                           &rotatedCroppedHeights_, &cropBaseWidths_, &cropBaseHeights_})
        record->clear();
}

void PdfProvider::loadPdf(const QString &path)
{
    // A job of the previous document stops before its next page.
    if (job_) {
        job_->cancelled = true;
        if (job_->waitingForPage)
            printStep(job_);
    }
    clean();
    pageCount_ = 0;
    documentPageCount_ = 0;
    renderSize_ = QSize();
    loadFailure_.reset();
    // The fields of the previous document would describe nothing now.
    for (TextFieldController *field :
         {&widthField_, &heightField_, &startPageField_, &endPageField_})
        field->setText(QString());
    isLoading_ = true;
    isRendering_ = true;
    notifyListeners();
    startLoad(path);
}

void PdfProvider::startLoad(const QString &path)
{
    if (loadCancelled_)
        *loadCancelled_ = true;
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    loadCancelled_ = cancelled;
    const quint64 generation = ++loadGeneration_;
    // Each event comes back to this object's thread and is dropped once a
    // later load has begun. The destructor waits for the worker, so `this`
    // outlives every post.
    const auto post = [this, generation](auto apply) {
        QMetaObject::invokeMethod(
            this,
            [this, generation, apply = std::move(apply)] {
                if (generation == loadGeneration_)
                    apply();
            },
            Qt::QueuedConnection);
    };
    pdf_pages::Events events;
    events.opened = [post, this](const pdf_pages::Opened &opened) {
        post([this, opened] { applyOpened(opened); });
    };
    events.rendered = [post, this](int index, const QImage &page) {
        if (index != 0)
            return;
        QImage preview =
            page.size().boundedTo(kPreviewBox) == page.size()
                ? page
                : page.scaled(kPreviewBox, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        post([this, preview] {
            firstPagePreview_ = preview;
            isLoading_ = false;
            notifyListeners();
        });
    };
    events.encoded = [post, this](int index, const QByteArray &png) {
        post([this, index, png] { applyEncoded(index, png); });
    };
    events.failed = [post, this](int index) {
        post([this, index] {
            if (index >= 0 && index < failedPages_.size())
                failedPages_[index] = true;
        });
    };
    loading_ = QtConcurrent::run(&renderThread(), [path, cancelled, events, post, this] {
        try {
            pdf_pages::loadPages(path, document_files::kMaxDocumentBytes, *cancelled, events);
        } catch (const pdf_pages::LoadError &error) {
            post([this, error] { applyFailure(error); });
        }
        post([this] { finishRendering(); });
    });
}

void PdfProvider::applyOpened(const pdf_pages::Opened &opened)
{
    documentPageCount_ = opened.documentPages;
    pageCount_ = opened.pageCount;
    renderSize_ = opened.renderSize;
    if (opened.documentPages > opened.pageCount)
        emit tooManyPages();
    document_ = opened.document;
    pageImages_ = QList<QByteArray>(pageCount_);
    failedPages_ = QList<bool>(pageCount_, false);
    croppedPages_ = QList<bool>(pageCount_, false);
    croppedImages_ = QList<QByteArray>(pageCount_);
    heightRatio_ = double(renderSize_.height()) / renderSize_.width();
    widthRatio_ = double(renderSize_.width()) / renderSize_.height();
    // A tall document narrows the width the next one starts at.
    startWidth_ =
        paper_size::fitStart(startWidth_, heightRatio_, paper_size::modelCaps({}, {})).width;
    // A page that the selected model takes as it is prints at its own size
    // (a label-sized page stays label-sized); any other starts at the
    // start width, narrowed to what the model takes, so that a first print
    // is neither cut off nor refused.
    const SelectPrintModel model = selectedModel_();
    const paper_size::Caps caps = paper_size::modelCaps(model.maxWidth, model.maxHight);
    constexpr double kMillimetresPerPoint = 25.4 / 72;
    const QSizeF ownSize = opened.firstPagePoints * kMillimetresPerPoint;
    // In whole millimetres: a print cuts the size to whole millimetres, and
    // 85 points (29.99 mm) would lose one.
    const double ownWidth = std::round(ownSize.width());
    const double ownHeight = std::round(ownSize.height());
    if (ownWidth >= 1 && ownHeight >= 1 && ownWidth <= caps.width && ownHeight <= caps.height) {
        pageDefaultWidth_ = ownWidth;
        pageDefaultHeight_ = ownHeight;
    } else {
        const paper_size::Fitted start = paper_size::fitStart(startWidth_, heightRatio_, caps);
        pageDefaultWidth_ = start.width;
        pageDefaultHeight_ = start.height;
    }
    setNumber(widthField_, pageDefaultWidth_);
    setNumber(heightField_, pageDefaultHeight_);
    startPageField_.setText(QString::number(currentPage_));
    endPageField_.setText(QString::number(pageCount_));
    notifyListeners();
}

void PdfProvider::applyEncoded(int index, const QByteArray &png)
{
    if (index < 0 || index >= pageImages_.size())
        return;
    if (png.isEmpty())
        qCWarning(lcDocuments).noquote()
            << QStringLiteral("Error converting PDF image: page %1 cannot be encoded").arg(index);
    pageImages_[index] = png;
    emit pageReady(index);
    if (job_ && job_->waitingForPage && job_->next == index) {
        job_->waitingForPage = false;
        printStep(job_);
    }
    if (index == currentPage_ - 1)
        notifyListeners();
}

void PdfProvider::applyFailure(const pdf_pages::LoadError &error)
{
    qCWarning(lcDocuments).noquote() << "Error rendering PDF: " + QString::fromUtf8(error.what());
    loadFailure_ = error;
    isLoading_ = false;
    notifyListeners();
}

void PdfProvider::finishRendering()
{
    isRendering_ = false;
    isLoading_ = false;
    if (job_ && job_->waitingForPage) {
        job_->waitingForPage = false;
        printStep(job_);
    }
    notifyListeners();
}

QByteArray PdfProvider::pageImage(int index) const
{
    if (index < 0 || index >= pageImages_.size())
        return {};
    return isCropped(index) ? croppedImages_[index] : pageImages_[index];
}

bool PdfProvider::isCropped(int index) const
{
    return index >= 0 && index < croppedPages_.size() && croppedPages_[index];
}

void PdfProvider::setNumber(TextFieldController &field, double value)
{
    field.setText(QString::number(qint64(std::round(value)))); // halves away from zero
}

// Navigation.

void PdfProvider::nextPage()
{
    if (currentPage_ >= pageCount_)
        return;
    ++currentPage_;
    startPageField_.setText(QString::number(currentPage_));
    updateWidthHeight(currentPage_ - 1);
}

void PdfProvider::previousPage()
{
    if (currentPage_ <= 1)
        return;
    --currentPage_;
    startPageField_.setText(QString::number(currentPage_));
    updateWidthHeight(currentPage_ - 1);
}

void PdfProvider::setCurrentPage(int page)
{
    if (page < 1 || page > pageCount_)
        return;
    currentPage_ = page;
    notifyListeners();
}

// Sizes.

double PdfProvider::ratioOf(int index) const
{
    if (isCropped(index))
        return cropBaseWidths_.value(index) / cropBaseHeights_.value(index);
    return widthRatio_;
}

PdfProvider::PageSize PdfProvider::sizeInForce(int index) const
{
    if (isCropped(index)) {
        if (isQuarterTurn())
            return {rotatedCroppedWidths_.value(index, cropBaseHeights_.value(index)),
                    rotatedCroppedHeights_.value(index, cropBaseWidths_.value(index))};
        return {croppedWidths_.value(index, cropBaseWidths_.value(index)),
                croppedHeights_.value(index, cropBaseHeights_.value(index))};
    }
    if (isQuarterTurn())
        return {rotatedWidths_.value(index, rotatedDefaultWidth_),
                rotatedHeights_.value(index, rotatedDefaultHeight_)};
    return {pageWidths_.value(index, pageDefaultWidth_),
            pageHeights_.value(index, pageDefaultHeight_)};
}

void PdfProvider::updateWidthHeight(int index)
{
    if (isCropped(index)) {
        const PageSize size = sizeInForce(index);
        setNumber(widthField_, size.width);
        setNumber(heightField_, size.height);
    } else if (isQuarterTurn()) {
        applyRotatedHeightRule(index, rotatedHeights_.value(index, pageDefaultHeight_));
    } else {
        setNumber(widthField_, pageWidths_.value(index, pageDefaultWidth_));
        setNumber(heightField_, pageHeights_.value(index, pageDefaultHeight_));
    }
    notifyListeners();
}

void PdfProvider::rotationHeight(int index, double height)
{
    applyRotatedHeightRule(index, height);
    notifyListeners();
}

void PdfProvider::rotationWidth(int index, double width)
{
    applyRotatedWidthRule(index, width);
    notifyListeners();
}

void PdfProvider::applyRotatedHeightRule(int index, double x)
{
    const paper_size::Fitted fitted = paper_size::fitRotatedHeight(x, ratioOf(index));
    const double width = fitted.width;
    x = fitted.height;
    if (isCropped(index)) {
        rotatedCroppedWidths_[index] = width;
        rotatedCroppedHeights_[index] = x;
    } else {
        rotatedWidths_[index] = width;
        rotatedHeights_[index] = x;
        rotatedDefaultWidth_ = width;
        rotatedDefaultHeight_ = x;
    }
    setNumber(widthField_, width);
    setNumber(heightField_, x);
}

void PdfProvider::applyRotatedWidthRule(int index, double x)
{
    const double r = ratioOf(index);
    double height = x * r;
    if (height > kMaxRotatedHeight) {
        height = kMaxRotatedHeight;
        x = kMaxRotatedHeight / r;
    }
    if (x > kMaxRotatedWidth) {
        x = kMaxRotatedWidth;
        height = kMaxRotatedWidth * r;
    }
    if (isCropped(index)) {
        rotatedCroppedWidths_[index] = x;
        rotatedCroppedHeights_[index] = height;
    } else {
        rotatedWidths_[index] = x;
        rotatedHeights_[index] = height;
    }
    setNumber(widthField_, x);
    setNumber(heightField_, height);
}

// The pages a locked size edit changes: the page on view and every page of
// the print range that is not cropped (a cropped page keeps the size of its
// own shape).
QList<int> PdfProvider::editedPages(int index) const
{
    const int start = int(std::max<qint64>(1, wholeNumber(startPageField_.text()).value_or(1)));
    const int end =
        int(std::min<qint64>(pageCount_, wholeNumber(endPageField_.text()).value_or(pageCount_)));
    QList<int> pages;
    for (int page = start - 1; page <= end - 1; ++page)
        if (!isCropped(page) && page != index)
            pages.append(page);
    pages.append(index); // last, so the fields show the page on view
    return pages;
}

// Without the lock an edit changes the record the page prints from.
void PdfProvider::storeInForce(int index, std::optional<double> width, std::optional<double> height)
{
    Record *widths = &pageWidths_;
    Record *heights = &pageHeights_;
    if (isCropped(index)) {
        widths = isQuarterTurn() ? &rotatedCroppedWidths_ : &croppedWidths_;
        heights = isQuarterTurn() ? &rotatedCroppedHeights_ : &croppedHeights_;
    } else if (isQuarterTurn()) {
        widths = &rotatedWidths_;
        heights = &rotatedHeights_;
    }
    // The record's other half keeps what is in force now.
    const PageSize now = sizeInForce(index);
    (*widths)[index] = width.value_or(now.width);
    (*heights)[index] = height.value_or(now.height);
}

void PdfProvider::onUserInputWidthChanged(const QString &text, int index)
{
    double v = wholeNumber(text) ? double(*wholeNumber(text)) : pageDefaultWidth_;
    if (v > kMaxWidth) {
        widthField_.setText(QStringLiteral("104"));
        v = kMaxWidth;
    }
    if (!keepAspectRatio_) {
        storeInForce(index, v, std::nullopt);
    } else if (isCropped(index)) {
        if (isQuarterTurn()) {
            applyRotatedWidthRule(index, v);
        } else {
            croppedWidths_[index] = v;
            const double height = std::min(
                v * cropBaseHeights_.value(index) / cropBaseWidths_.value(index), kMaxHeight);
            croppedHeights_[index] = height;
            setNumber(heightField_, height);
        }
    } else {
        for (int page : editedPages(index)) {
            if (isQuarterTurn()) {
                applyRotatedWidthRule(page, v);
            } else {
                pageWidths_[page] = v;
                const double height = std::min(v * heightRatio_, kMaxHeight);
                pageHeights_[page] = height;
                setNumber(heightField_, height);
            }
        }
    }
    notifyListeners();
}

void PdfProvider::onUserInputHeightChanged(const QString &text, int index)
{
    double v = wholeNumber(text) ? double(*wholeNumber(text)) : pageDefaultHeight_;
    if (v > kMaxHeight) {
        heightField_.setText(QStringLiteral("150"));
        v = kMaxHeight;
    }
    if (!keepAspectRatio_) {
        storeInForce(index, std::nullopt, v);
    } else if (isCropped(index)) {
        if (isQuarterTurn()) {
            applyRotatedHeightRule(index, v);
        } else {
            croppedHeights_[index] = v;
            const double width = v * cropBaseWidths_.value(index) / cropBaseHeights_.value(index);
            croppedWidths_[index] = width;
            setNumber(widthField_, width);
        }
    } else {
        for (int page : editedPages(index)) {
            if (isQuarterTurn()) {
                applyRotatedHeightRule(page, v);
            } else {
                const double width = std::min(v / heightRatio_, kMaxWidth);
                pageWidths_[page] = width;
                pageHeights_[page] = v;
                setNumber(widthField_, width);
            }
        }
    }
    notifyListeners();
}

void PdfProvider::setAspectRatio(bool keep)
{
    keepAspectRatio_ = keep;
    notifyListeners();
}

void PdfProvider::rotationFunction()
{
    rotation_ = (rotation_ + 90) % 360;
    if (isCropped(currentPage_ - 1))
        for (int page = 0; page < pageCount_; ++page)
            applyRotatedHeightRule(page, cropBaseHeights_.value(page, pageDefaultHeight_));
    updateWidthHeight(currentPage_ - 1);
}

// Cropping.

QFuture<QImage> PdfProvider::imageForCropping() const
{
    const QByteArray png = pageImage(currentPage_ - 1);
    if (png.isEmpty())
        return QtFuture::makeExceptionalFuture<QImage>(
            std::make_exception_ptr(std::runtime_error("The page is not rendered yet")));
    return QtConcurrent::run([png] { return decodeUprightImage(png); });
}

QFuture<void> PdfProvider::saveCroppedImage(const QImage &cropped)
{
    const int index = currentPage_ - 1;
    const quint64 generation = loadGeneration_;
    return QtConcurrent::run([cropped] {
               QByteArray png = pdf_pages::fastPngBytes(cropped);
               if (png.isEmpty())
                   throw std::runtime_error("The crop cannot be encoded");
               return png;
           })
        .then(this, [this, index, generation, cropped](const QByteArray &png) {
            if (generation != loadGeneration_ || index >= pageCount_)
                return; // another document was opened meanwhile
            croppedImages_[index] = png;
            pageImages_[index] = png;
            croppedPages_[index] = true;
            // A new crop starts from its own shape.
            for (Record *record : {&croppedWidths_, &croppedHeights_, &rotatedCroppedWidths_,
                                   &rotatedCroppedHeights_})
                record->remove(index);
            double e = 0;
            double height = 0;
            if (isQuarterTurn()) {
                e = double(cropped.width()) / cropped.height();
                height = std::min(e * pageDefaultWidth_, kMaxHeight);
                rotatedCroppedHeights_[index] = height;
                rotatedCroppedWidths_[index] = height / e;
            } else {
                e = double(cropped.height()) / cropped.width();
                height = std::min(e * pageDefaultWidth_, kMaxHeight);
            }
            cropBaseWidths_[index] = height / e;
            cropBaseHeights_[index] = height;
            setNumber(widthField_, height / e);
            setNumber(heightField_, height);
            notifyListeners();
        });
}

// Printing.

QFuture<PdfPrintOutcome> PdfProvider::createBitmapImages()
{
    using Kind = PdfPrintError::Kind;
    const auto refuse = [](Kind kind, const char *what) {
        return QtFuture::makeExceptionalFuture<PdfPrintOutcome>(
            std::make_exception_ptr(PdfPrintError(kind, what)));
    };
    if (job_)
        return refuse(Kind::NotLoaded, "A print is running");
    if (loadFailure_ || pageCount_ < 1)
        return refuse(Kind::NotLoaded, "No document is open");
    const qint64 start = wholeNumber(startPageField_.text()).value_or(1);
    const qint64 end = wholeNumber(endPageField_.text()).value_or(pageCount_);
    if (start < 1 || end > pageCount_ || start > end)
        return refuse(Kind::InvalidRange, "The page range lies outside the document");

    auto job = std::make_shared<PrintJob>();
    job->promise.start();
    job->next = int(start - 1);
    job->end = int(end);
    job->rotation = rotation_;
    job_ = job;
    QTimer::singleShot(DImageProvider::printDelay(), this, [this, job] {
        qCDebug(lcDocuments).noquote() << "Start";
        printStep(job);
    });
    return job->promise.future();
}

void PdfProvider::cancelPrinting()
{
    if (job_)
        job_->cancelled = true;
}

void PdfProvider::printStep(const std::shared_ptr<PrintJob> &job)
{
    if (job->cancelled) {
        qCDebug(lcDocuments).noquote() << "Printing cancelled";
        job->outcome.cancelled = true;
        endJob(job);
        return;
    }
    if (job->next >= job->end) {
        qCDebug(lcDocuments).noquote() << "Print End";
        endJob(job);
        return;
    }
    const int index = job->next;
    QByteArray png = pageImage(index);
    if (png.isEmpty()) {
        if (isRendering_) {
            job->waitingForPage = true; // resumed by the page's arrival
            return;
        }
        failJob(job, std::make_exception_ptr(PdfPrintError(
                         PdfPrintError::Kind::Encode,
                         QStringLiteral("Page %1 has no picture").arg(index + 1).toStdString())));
        return;
    }
    // Its picture only says that it failed: printing it would be a lie.
    if (!isCropped(index) && failedPages_.value(index)) {
        failJob(job, std::make_exception_ptr(PdfPrintError::pageFailed(
                         index + 1, std::make_exception_ptr(
                                        pdf_pages::PageRenderError("it cannot be rendered")))));
        return;
    }
    const PageSize size = sizeInForce(index);
    const auto width = qint64(size.width);
    const auto height = qint64(size.height);
    if (!isCropped(index)) {
        const SelectPrintModel model = selectedModel_();
        if (!model.maxWidth || !model.maxHight) {
            failJob(job, std::make_exception_ptr(PdfPrintError(PdfPrintError::Kind::NoModel,
                                                               "No printer model is selected")));
            return;
        }
        if (width > *model.maxWidth || height > *model.maxHight) {
            if (job->outcome.skippedTooLarge++ == 0)
                emit modelSizeExceeded();
            ++job->next;
            printStep(job);
            return;
        }
    }
    if (width < 1 || height < 1) {
        failJob(job,
                std::make_exception_ptr(PdfPrintError(
                    PdfPrintError::Kind::InvalidSize,
                    QStringLiteral("Page %1 is smaller than 1 mm").arg(index + 1).toStdString())));
        return;
    }
    const int rotation = job->rotation;
    const bool cropped = isCropped(index);
    // The page in dots as printToSdk makes it; rendered so, it is not
    // scaled again.
    const QSize dots(int(print_geometry::pageWidth({width}).value),
                     int(print_geometry::pageHeight({height}).value));
    QtConcurrent::run([png, rotation, cropped, index, dots, document = document_,
                       frame = renderSize_, stop = job->stop] {
        if (!cropped) {
            const bool quarter = rotation == 90 || rotation == 270;
            QImage page = pdf_pages::renderForPrint(document, index, frame,
                                                    quarter ? dots.transposed() : dots, stop.get());
            if (rotation != 0)
                page = page.transformed(QTransform().rotate(rotation));
            QByteArray bytes = pdf_pages::fastPngBytes(page);
            if (bytes.isEmpty())
                throw PdfPrintError(PdfPrintError::Kind::Encode, "The page cannot be encoded");
            return bytes;
        }
        if (rotation == 0)
            return png;
        try {
            return rotateImageBytes(png, rotation);
        } catch (const ImageTurnError &error) {
            throw PdfPrintError(PdfPrintError::Kind::Encode, error.what());
        }
    })
        .then(this,
              [this, job, index, width, height](const QByteArray &bytes) {
                  QFuture<void> printed = printerSdk_.printToSdk(bytes, width, height);
                  job->outcome.printed.append(printed);
                  ++job->outcome.handedOver;
                  // The next page waits for this one: a job stops at its
                  // first page that did not print.
                  printed
                      .then(this,
                            [this, job] {
                                ++job->next;
                                printStep(job);
                            })
                      .onFailed(this, [this, job, index] {
                          failJob(job, std::make_exception_ptr(PdfPrintError::pageFailed(
                                           index + 1, std::current_exception())));
                      });
              })
        .onFailed(this,
                  [this, job, index](const pdf_pages::PageRenderError &) {
                      failJob(job, std::make_exception_ptr(PdfPrintError::pageFailed(
                                       index + 1, std::current_exception())));
                  })
        .onFailed(this, [this, job] { failJob(job, std::current_exception()); });
}

void PdfProvider::endJob(const std::shared_ptr<PrintJob> &job)
{
    if (job_ == job)
        job_.reset();
    job->promise.addResult(job->outcome);
    job->promise.finish();
}

void PdfProvider::failJob(const std::shared_ptr<PrintJob> &job, std::exception_ptr error)
{
    if (job_ == job)
        job_.reset();
    job->promise.setException(error);
    job->promise.finish();
}
