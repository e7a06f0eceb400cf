// SPDX-License-Identifier: Apache-2.0
#include "documents/PdfProvider.h"

#include "documents/DImageProvider.h"
#include "documents/DocumentFiles.h"
#include "documents/DocumentLog.h"
#include "documents/PdfPrintRenderer.h"
#include "documents/PdfRenderHelper.h"
#include "documents/RotateImageBytes.h"
#include "printer_bridge/ChosenPrinterModel.h"
#include "printer_bridge/DecimalText.h"

#include <QDebug>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>

namespace {

// Keeps the state of one PDF document between its loading, its view and its print. loadPdf clears
// the old state and starts a worker, whose reports are posted back to the object's thread and fill
// the page lists there. Turns, crops and size edits write millimetre sizes into per-page records,
// chosen by whether a page is cropped and whether the document stands at a quarter turn.
// createBitmapImages then hands the page range to a job that reads pictures, sizes and the print
// renderer back from this object. Each load has its own cancel flag and generation number, so
// reports of a replaced document change nothing.
const QSize kPreviewBox{800, 700};

// One document is rendered at a time, on a thread of its own: the encoders
// keep the global pool.
QThreadPool &renderThread()
{
    // The pool is held by a plain pointer and is not deleted, so no static destructor waits for
    // its thread when the program exits.
    static QThreadPool *pool = [] {
        auto *created = new QThreadPool;
        created->setMaxThreadCount(1);
        // A negative timeout keeps the idle thread alive from one document to the next.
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

PdfProvider::PdfProvider(QObject *parent)
    : ObservableState(parent), selectedModel_(&chosen_printer_model::current)
{
}

PdfProvider::~PdfProvider()
{
    // The flag comes before the wait below: without it the wait could last until the whole
    // document is rendered.
    if (loadCancelled_)
        *loadCancelled_ = true;
    delete job_; // abandons a page being rendered
    loading_.waitForFinished();
}

// Clears what belongs to the pages, but not the page count, the render size, the failure or the
// text fields; loadPdf resets those itself. The default sizes stay until applyOpened computes new
// ones.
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
    for (PageSizeRecord *record :
         {&pageSizes_, &rotatedSizes_, &croppedSizes_, &rotatedCroppedSizes_, &cropBaseSizes_})
        record->clear();
}

void PdfProvider::loadPdf(const QString &path, PagePictures pictures)
{
    // A job of the previous document stops before its next page.
    if (job_) {
        job_->cancel();
        // The old load's own finishRendering is dropped once the generation moves on, so the job
        // learns here that no more of its pictures will come.
        job_->renderingFinished();
    }
    clean();
    // With a count of zero createBitmapImages refuses to print until applyOpened sets the new one.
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
    startLoad(path, pictures);
}

void PdfProvider::startLoad(const QString &path, PagePictures pictures)
{
    if (loadCancelled_)
        *loadCancelled_ = true;
    // A new flag for each load: setting a shared one back to false would let the previous worker
    // run on. The worker holds its own reference, so the flag outlives its replacement here.
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    loadCancelled_ = cancelled;
    // The flag stops the worker, and the number deals with events already queued. If load 1 has
    // posted a page and load 2 begins, the event carries 1, finds 2 and is dropped, so the old
    // page cannot land in the new lists.
    const quint64 generation = ++loadGeneration_;
    // Each event comes back to this object's thread and is dropped once a
    // later load has begun. The destructor waits for the worker, so `this`
    // outlives every post.
    const auto post = [this, generation](auto apply) {
        QMetaObject::invokeMethod(
            this,
            [this, generation, apply = std::move(apply)] {
                // Compared when the event is delivered, not when it is posted, and on the thread
                // that changes the number, so no lock is needed.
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
        // Scaled here on the worker, so that the object's thread only stores the result. A picture
        // that fits the box is not enlarged; one of 1600 × 2100 is limited by its height and
        // becomes 533 × 700.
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
    const auto load = [path, cancelled, post,
                       this](const pdf_pages::Events &reports, bool all,
                             std::unique_ptr<pdf_pages::PdfRenderHelper> *keepOpen) {
        try {
            pdf_pages::loadPages(path, document_files::kMaxDocumentBytes, *cancelled, reports, all,
                                 keepOpen);
        } catch (const pdf_pages::LoadError &error) {
            // Posted ahead of finishRendering from the same thread, so the failure is already
            // stored when listeners hear that the load has ended.
            post([this, error] { applyFailure(error); });
        }
        post([this] { finishRendering(); });
    };
    // If this was the last reference, the renderer's destructor waits for its thread. The old
    // load's flag is already set by now, so an opening still under way can stop early.
    printRenderer_.reset();
    if (pictures == PagePictures::All) {
        // The pool has one thread, so this load queues behind a cancelled one that has not
        // returned yet.
        loading_ =
            QtConcurrent::run(&renderThread(), [load, events] { load(events, true, nullptr); });
        return;
    }
    // Opened where its pages will be rendered for print, and kept open.
    printRenderer_ = std::make_shared<pdf_pages::PdfPrintRenderer>();
    loading_ = printRenderer_->open([load, events] {
        pdf_pages::PdfPrintRenderer::OpenDocument open;
        pdf_pages::Events keepingBytes = events;
        // The renderer needs the bytes besides the helper, because it opens the document again
        // from them when it has no helper left. Capturing by reference works since load calls back
        // and returns before this function does.
        keepingBytes.opened = [&open, &events](const pdf_pages::Opened &opened) {
            open.bytes = opened.document;
            events.opened(opened);
        };
        load(keepingBytes, false, &open.helper);
        return open;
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
    // The four lists get the same length, so an index checked against one of them is valid in the
    // others; pageImage relies on that.
    pageImages_ = QList<QByteArray>(pageCount_);
    failedPages_ = QList<bool>(pageCount_, false);
    croppedPages_ = QList<bool>(pageCount_, false);
    croppedImages_ = QList<QByteArray>(pageCount_);
    // Both ratios come from the one render size and serve each page that is not cropped: 1200 ×
    // 1600 gives a height ratio of 1.33 and a width ratio of 0.75.
    heightRatio_ = double(renderSize_.height()) / renderSize_.width();
    widthRatio_ = double(renderSize_.width()) / renderSize_.height();
    // A tall document narrows the width the next one starts at.
    startWidth_ =
        PrintPageSize::start(startWidth_, heightRatio_, PrintPageSize::modelCaps({}, {})).width;
    // A page that the selected model takes as it is prints at its own size
    // (a label-sized page stays label-sized); any other starts at the
    // start width, narrowed to what the model takes, so that a first print
    // is neither cut off nor refused.
    const SelectPrintModel model = selectedModel_();
    const PrintPageSize caps = PrintPageSize::modelCaps(model.maxWidth, model.maxHight);
    constexpr double kMillimetresPerPoint = 25.4 / 72;
    // A page of 283.5 × 425.2 points comes to 100 × 150 mm after the rounding below.
    const QSizeF ownSize = opened.firstPagePoints * kMillimetresPerPoint;
    // In whole millimetres: a print cuts the size to whole millimetres, and
    // 85 points (29.99 mm) would lose one.
    const double ownWidth = std::round(ownSize.width());
    const double ownHeight = std::round(ownSize.height());
    // The lower bound turns away an empty or invalid page size, which would otherwise become a
    // print size of nothing. A page exactly at the caps still keeps its own size.
    if (ownWidth >= 1 && ownHeight >= 1 && ownWidth <= caps.width && ownHeight <= caps.height) {
        pageDefaultWidth_ = ownWidth;
        pageDefaultHeight_ = ownHeight;
    } else {
        // startWidth_ was narrowed above without the model's limits, so a small model shapes this
        // document only and not the start width of the next one.
        const PrintPageSize start = PrintPageSize::start(startWidth_, heightRatio_, caps);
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
    // An empty result is stored and announced like any other: the page then counts as having no
    // picture, and imageForCropping fails for it.
    pageImages_[index] = png;
    emit pageReady(index);
    if (job_)
        job_->pageReady(index);
    // The index counts from 0 and currentPage_ from 1. Other pages do not change the view, so they
    // notify through pageReady alone.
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
    // A document opened without pictures has no first page to end the loading state, so it ends
    // here.
    isLoading_ = false;
    if (job_)
        job_->renderingFinished();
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
    // An index outside the document counts as not cropped, which lets the size methods be called
    // before a document is open.
    return index >= 0 && index < croppedPages_.size() && croppedPages_[index];
}

void PdfProvider::setNumber(TextFieldController &field, double value)
{
    // The field shows whole millimetres while the records keep the fraction, so the two can differ
    // by up to half a millimetre.
    field.setText(QString::number(qint64(std::round(value)))); // halves away from zero
}

// Navigation.

void PdfProvider::nextPage()
{
    if (currentPage_ >= pageCount_)
        return;
    ++currentPage_;
    // Turning the page moves the start of the print range along but leaves its end. With an end of
    // 3, going on to page 4 makes a range that createBitmapImages refuses.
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
    // Unlike nextPage and previousPage, this leaves the range and size fields as they are.
    currentPage_ = page;
    notifyListeners();
}

// Sizes.

double PdfProvider::ratioOf(int index) const
{
    if (isCropped(index)) {
        const PrintPageSize base = cropBaseSizes_.value(index);
        return base.width / base.height;
    }
    return widthRatio_;
}

PdfProvider::PageSize PdfProvider::sizeInForce(int index) const
{
    if (isCropped(index)) {
        const PrintPageSize base = cropBaseSizes_.value(index);
        if (isQuarterTurn())
            return rotatedCroppedSizes_.value(index, base.transposed());
        return croppedSizes_.value(index, base);
    }
    // The turned defaults are set by applyRotatedHeightRule, so a page without a turned record
    // follows the last size that rule computed for a page not cropped.
    if (isQuarterTurn())
        return rotatedSizes_.value(index, {rotatedDefaultWidth_, rotatedDefaultHeight_});
    return pageSizes_.value(index, {pageDefaultWidth_, pageDefaultHeight_});
}

void PdfProvider::updateWidthHeight(int index)
{
    if (isCropped(index)) {
        const PageSize size = sizeInForce(index);
        setNumber(widthField_, size.width);
        setNumber(heightField_, size.height);
    } else if (isQuarterTurn()) {
        // Showing a turned page also stores its size, since the rule writes the record and the
        // turned defaults. Without a record the rule starts from the upright default height.
        applyRotatedHeightRule(
            index, rotatedSizes_.value(index, {pageDefaultWidth_, pageDefaultHeight_}).height);
    } else {
        const PrintPageSize size = pageSizes_.value(index, {pageDefaultWidth_, pageDefaultHeight_});
        setNumber(widthField_, size.width);
        setNumber(heightField_, size.height);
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
    const PrintPageSize fitted = PrintPageSize::turnedFromHeight(x, ratioOf(index));
    if (isCropped(index)) {
        rotatedCroppedSizes_[index] = fitted;
    } else {
        rotatedSizes_[index] = fitted;
        // Moving the defaults too makes pages without a turned record follow this size, even those
        // outside the print range. applyRotatedWidthRule leaves the defaults alone and reaches
        // just the pages it is called for.
        rotatedDefaultWidth_ = fitted.width;
        rotatedDefaultHeight_ = fitted.height;
    }
    setNumber(widthField_, fitted.width);
    setNumber(heightField_, fitted.height);
}

void PdfProvider::applyRotatedWidthRule(int index, double x)
{
    const PrintPageSize fitted = PrintPageSize::turnedFromWidth(x, ratioOf(index));
    (isCropped(index) ? rotatedCroppedSizes_ : rotatedSizes_)[index] = fitted;
    setNumber(widthField_, fitted.width);
    setNumber(heightField_, fitted.height);
}

// The pages a locked size edit changes: the page on view and every page of
// the print range that is not cropped (a cropped page keeps the size of its
// own shape).
QList<int> PdfProvider::editedPages(int index) const
{
    // A range beyond the document is clamped here, not refused. With fields 2 and 99, five pages
    // and page 1 on view, the list is 1, 2, 3, 4 and then 0, as indexes.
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
    // This choice must match the one in sizeInForce, or the edit would land in a record the page
    // does not print from. A width of 80 typed for a page of 60 × 40 stores 80 × 40.
    PageSizeRecord *record = &pageSizes_;
    if (isCropped(index))
        record = isQuarterTurn() ? &rotatedCroppedSizes_ : &croppedSizes_;
    else if (isQuarterTurn())
        record = &rotatedSizes_;
    // The record's other half keeps what is in force now.
    const PrintPageSize now = sizeInForce(index);
    (*record)[index] = {width.value_or(now.width), height.value_or(now.height)};
}

void PdfProvider::onUserInputWidthChanged(const QString &text, int index)
{
    // Text that is not a number counts as the default width, so clearing the field still stores a
    // size.
    double v = wholeNumber(text) ? double(*wholeNumber(text)) : pageDefaultWidth_;
    if (v > kMaxWidth) {
        widthField_.setText(PrintPageSize::maxWidthText());
        v = kMaxWidth;
    }
    if (!keepAspectRatio_) {
        storeInForce(index, v, std::nullopt);
    } else if (isCropped(index)) {
        if (isQuarterTurn()) {
            applyRotatedWidthRule(index, v);
        } else {
            const PrintPageSize base = cropBaseSizes_.value(index);
            // The typed width stands even when the height meets its cap; the proportions give way
            // then. With a base of 80 × 60, a width of 40 gives a height of 30.
            const double height = std::min(v * base.height / base.width, kMaxHeight);
            croppedSizes_[index] = {v, height};
            setNumber(heightField_, height);
        }
    } else {
        // With the lock on, one edit resizes the whole print range. Cropped pages are left out
        // because heightRatio_ does not describe their shape.
        for (int page : editedPages(index)) {
            if (isQuarterTurn()) {
                applyRotatedWidthRule(page, v);
            } else {
                const double height = std::min(v * heightRatio_, kMaxHeight);
                pageSizes_[page] = {v, height};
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
        heightField_.setText(PrintPageSize::maxHeightText());
        v = kMaxHeight;
    }
    if (!keepAspectRatio_) {
        storeInForce(index, std::nullopt, v);
    } else if (isCropped(index)) {
        if (isQuarterTurn()) {
            applyRotatedHeightRule(index, v);
        } else {
            const PrintPageSize base = cropBaseSizes_.value(index);
            const double width = v * base.width / base.height;
            croppedSizes_[index] = {width, v};
            setNumber(widthField_, width);
        }
    } else {
        for (int page : editedPages(index)) {
            if (isQuarterTurn()) {
                applyRotatedHeightRule(page, v);
            } else {
                // The reverse of the width edit: at a height ratio of 1.5 a height of 90 gives a
                // width of 60.
                const double width = std::min(v / heightRatio_, kMaxWidth);
                pageSizes_[page] = {width, v};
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
    // For a cropped page updateWidthHeight only reads the size, so the turned records are computed
    // here, for the other pages too. Each starts again from its crop's base size or the default,
    // replacing earlier edits of the turned size.
    if (isCropped(currentPage_ - 1))
        for (int page = 0; page < pageCount_; ++page)
            applyRotatedHeightRule(
                page, cropBaseSizes_.value(page, {pageDefaultWidth_, pageDefaultHeight_}).height);
    // The loop above leaves the fields at the last page's numbers; this call brings back those of
    // the page on view.
    updateWidthHeight(currentPage_ - 1);
}

// Cropping.

QFuture<QImage> PdfProvider::imageForCropping() const
{
    const QByteArray png = pageImage(currentPage_ - 1);
    if (png.isEmpty())
        return QtFuture::makeExceptionalFuture<QImage>(
            std::make_exception_ptr(std::runtime_error("The page is not rendered yet")));
    // The worker holds the bytes and does not touch this object, so a load begun meanwhile does
    // not disturb the decoding.
    return QtConcurrent::run([png] { return decodeUprightImage(png); });
}

QFuture<void> PdfProvider::saveCroppedImage(const QImage &cropped)
{
    // Taken now, because the user may turn to another page or open another document while the crop
    // is being encoded.
    const int index = currentPage_ - 1;
    const quint64 generation = loadGeneration_;
    return QtConcurrent::run([cropped] {
               QByteArray png = pdf_pages::fastPngBytes(cropped);
               if (png.isEmpty())
                   throw std::runtime_error("The crop cannot be encoded");
               // If encoding throws instead, the continuation is skipped and the error reaches the
               // returned future, with the page left as it was.
               return png;
           })
        .then(this, [this, index, generation, cropped](const QByteArray &png) {
            if (generation != loadGeneration_ || index >= pageCount_)
                return; // another document was opened meanwhile
            croppedImages_[index] = png;
            pageImages_[index] = png;
            croppedPages_[index] = true;
            // A new crop starts from its own shape.
            croppedSizes_.remove(index);
            rotatedCroppedSizes_.remove(index);
            double e = 0;
            double height = 0;
            if (isQuarterTurn()) {
                // At a quarter turn the crop's width runs along the printed height. A crop of 400
                // × 200 with a default width of 40 gives a height of 80, cap permitting, and a
                // size of 40 × 80.
                e = double(cropped.width()) / cropped.height();
                height = std::min(e * pageDefaultWidth_, kMaxHeight);
                rotatedCroppedSizes_[index] = {height / e, height};
            } else {
                e = double(cropped.height()) / cropped.width();
                height = std::min(e * pageDefaultWidth_, kMaxHeight);
            }
            // The width is derived from the height again so that it shrinks along when the cap
            // cuts the height; the default width would distort the crop.
            cropBaseSizes_[index] = {height / e, height};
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
    // An empty field means the first or last page, but a range outside the document is refused
    // rather than clamped as in editedPages.
    if (start < 1 || end > pageCount_ || start > end)
        return refuse(Kind::InvalidRange, "The page range lies outside the document");

    // The fields count from 1 and include both ends, while the job gets a start from 0 and an end
    // one past the last index: pages 2 to 4 become 1 and 4.
    job_ = new PdfPrintJob(
        *this, {int(start - 1), int(end)}, rotation_, [this] { return selectedModel_(); },
        [this](const QByteArray &png, qint64 widthMm, qint64 heightMm) {
            return printerSdk_.printToSdk(png, widthMm, heightMm);
        },
        [](const QImage &dots) { return PrinterSdkProvider::printGreyPage(dots); }, this);
    connect(job_, &PdfPrintJob::modelSizeExceeded, this, &PdfProvider::modelSizeExceeded);
    // Connected before start, so that an early end is not missed. The job is deleted later because
    // it is still emitting this signal.
    connect(job_, &PdfPrintJob::ended, this, [this, job = job_] {
        if (job_ == job)
            job_ = nullptr;
        job->deleteLater();
    });
    return job_->start(DImageProvider::printDelay());
}

void PdfProvider::cancelPrinting()
{
    // Only asks the job to stop: job_ stays set until the job reports its end, and a new print is
    // refused until then.
    if (job_)
        job_->cancel();
}
