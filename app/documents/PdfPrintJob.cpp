// SPDX-License-Identifier: Apache-2.0
#include "documents/PdfPrintJob.h"

#include "documents/PdfPageRenderer.h"
#include "documents/PdfPrintRenderer.h"
#include "documents/RotateImageBytes.h"
#include "printer_bridge/PrintGeometry.h"

#include "documents/DocumentLog.h"

#include <QDebug>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

// `cause` must hold an exception, since rethrowing a null pointer is undefined. Rethrowing is how
// its message is read; a cause that is not a std::exception keeps the text "unknown error".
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

namespace {

// A cropped page's picture turned by `rotation`. Runs on a worker.
QByteArray turnedPicture(const QByteArray &picture, int rotation)
{
    // An unturned crop keeps its PNG bytes as they are and is not decoded and encoded again.
    if (rotation == 0)
        return picture;
    try {
        return rotateImageBytes(picture, rotation);
    } catch (const ImageTurnError &error) {
        throw PdfPrintError(PdfPrintError::Kind::Encode, error.what());
    }
}

} // namespace

// `pages` is kept by reference and has to outlive the job. `model` is asked again for each
// uncropped page, so a new selection counts from the next page on.
PdfPrintJob::PdfPrintJob(const Pages &pages, Range range, int rotation, SelectedModel model,
                         Send send, SendDots sendDots, QObject *parent)
    : QObject(parent), pages_(pages), model_(std::move(model)), send_(std::move(send)),
      sendDots_(std::move(sendDots)), next_(range.first), end_(range.end), rotation_(rotation)
{
}

PdfPrintJob::~PdfPrintJob() = default;

QFuture<PdfPrintOutcome> PdfPrintJob::start(std::chrono::milliseconds delay)
{
    promise_.start();
    // With the job as context, the timer does nothing if the job is destroyed during the delay.
    QTimer::singleShot(delay, this, [this] {
        qCDebug(lcDocuments).noquote() << "Start";
        step();
    });
    return promise_.future();
}

void PdfPrintJob::cancel()
{
    // Only a flag: step() and handOver() act on it, so a page already handed over is still waited
    // for.
    cancelled_ = true;
}

void PdfPrintJob::pageReady(int index)
{
    // Arrivals of other pages are ignored. The flag is cleared before step(), which may set it
    // again.
    if (waitingForPage_ && next_ == index) {
        waitingForPage_ = false;
        step();
    }
}

void PdfPrintJob::renderingFinished()
{
    // step() looks for the picture once more. The source's isRendering() has to be false by now:
    // then a missing picture fails the job, otherwise it would wait again.
    if (waitingForPage_) {
        waitingForPage_ = false;
        step();
    }
}

void PdfPrintJob::step()
{
    if (ended_)
        return;
    // Checked before the end of the range, so a cancel seen here is reported even when no page is
    // left.
    if (cancelled_) {
        afterSending([this] {
            qCDebug(lcDocuments).noquote() << "Printing cancelled";
            outcome_.cancelled = true;
            end();
        });
        return;
    }
    if (next_ >= end_) {
        afterSending([this] {
            qCDebug(lcDocuments).noquote() << "Print End";
            end();
        });
        return;
    }
    const int index = next_;
    const bool cropped = pages_.isCropped(index);
    QByteArray picture;
    if (cropped) {
        picture = pages_.picture(index);
        if (picture.isEmpty()) {
            if (pages_.isRendering()) {
                waitingForPage_ = true; // resumed by the page's arrival
                return;
            }
            failAfterSending(std::make_exception_ptr(PdfPrintError(
                PdfPrintError::Kind::Encode,
                QStringLiteral("Page %1 has no picture").arg(index + 1).toStdString())));
            return;
        }
    } else if (pages_.renderFailed(index)) {
        // Its picture only says that it failed: printing it would be a lie.
        failAfterSending(std::make_exception_ptr(PdfPrintError::pageFailed(
            index + 1,
            std::make_exception_ptr(pdf_pages::PageRenderError("it cannot be rendered")))));
        return;
    }
    const PrintPageSize size = pages_.printSize(index);
    // The conversion drops any fraction of a millimetre, so a side of 0.9 becomes 0 and is refused
    // below.
    const auto width = qint64(size.width);
    const auto height = qint64(size.height);
    if (!cropped) {
        const SelectPrintModel model = model_();
        if (!model.maxWidth || !model.maxHight) {
            failAfterSending(std::make_exception_ptr(
                PdfPrintError(PdfPrintError::Kind::NoModel, "No printer model is selected")));
            return;
        }
        // A page exactly as large as the limit prints. Cropped pages are not compared with the
        // model at all.
        if (width > *model.maxWidth || height > *model.maxHight) {
            // The old count is tested, so three pages that are too large give a count of 3 but one
            // signal.
            if (outcome_.skippedTooLarge++ == 0)
                emit modelSizeExceeded();
            ++next_;
            step();
            return;
        }
    }
    if (width < 1 || height < 1) {
        failAfterSending(std::make_exception_ptr(PdfPrintError(
            PdfPrintError::Kind::InvalidSize,
            QStringLiteral("Page %1 is smaller than 1 mm").arg(index + 1).toStdString())));
        return;
    }
    prepare(index, cropped, picture, width, height);
}

void PdfPrintJob::prepare(int index, bool cropped, const QByteArray &picture, qint64 widthMm,
                          qint64 heightMm)
{
    // A prepared page waits here until the one before it has printed. One waiting slot is enough,
    // because step() goes on to another page only after this one is handed over.
    const auto ready = [this](const Prepared &page) {
        afterSending([this, page] { handOver(page); });
    };
    // Runs as a failure handler while the exception is being handled, which the bare `throw` and
    // std::current_exception() need. A PageRenderError gets the page number; other errors go on
    // unchanged.
    const auto failed = [this, index] {
        try {
            throw;
        } catch (const pdf_pages::PageRenderError &) {
            failAfterSending(std::make_exception_ptr(
                PdfPrintError::pageFailed(index + 1, std::current_exception())));
        } catch (...) {
            failAfterSending(std::current_exception());
        }
    };
    if (cropped) {
        QtConcurrent::run(
            [picture, rotation = rotation_] { return turnedPicture(picture, rotation); })
            .then(this,
                  [ready, index, widthMm, heightMm](const QByteArray &bytes) {
                      ready({index, {}, bytes, widthMm, heightMm});
                  })
            .onFailed(this, failed);
        return;
    }
    // The page in dots as the print road makes it; rendered so, it is not
    // scaled again.
    const QSize dots(int(print_geometry::pageWidth({widthMm}).value),
                     int(print_geometry::pageHeight({heightMm}).value));
    // Kept for the following pages, so the document is not opened again for each. The source's own
    // renderer comes first, then one made from the document's bytes.
    if (!renderer_)
        renderer_ = pages_.printRenderer();
    if (!renderer_)
        renderer_ = std::make_shared<pdf_pages::PdfPrintRenderer>(pages_.document());
    QFuture<QImage> rendered = renderer_->render(index, pages_.renderFrame(), dots, rotation_);
    if (sendDots_) {
        rendered
            .then(this,
                  [ready, index, widthMm, heightMm](const QImage &page) {
                      ready({index, page, {}, widthMm, heightMm});
                  })
            .onFailed(this, failed);
        return;
    }
    // Without sendDots_ the page goes out as PNG. It is encoded on the thread pool to keep the
    // job's event loop free; the next continuation returns to the job's thread.
    rendered
        .then(QtFuture::Launch::Async,
              [](const QImage &page) {
                  QByteArray bytes = pdf_pages::fastPngBytes(page);
                  if (bytes.isEmpty())
                      throw PdfPrintError(PdfPrintError::Kind::Encode,
                                          "The page cannot be encoded");
                  return bytes;
              })
        .then(this,
              [ready, index, widthMm, heightMm](const QByteArray &bytes) {
                  ready({index, {}, bytes, widthMm, heightMm});
              })
        .onFailed(this, failed);
}

void PdfPrintJob::afterSending(std::function<void()> action)
{
    if (ended_)
        return;
    if (sending_)
        afterSending_ = std::move(action);
    else
        action();
}

void PdfPrintJob::handOver(const Prepared &page)
{
    if (ended_)
        return;
    // Cancelled while the page was being prepared: it is dropped unsent. Nothing is being sent at
    // this point, so step() ends the job at once.
    if (cancelled_) {
        step(); // ends the job
        return;
    }
    QFuture<void> printed = page.dots.isNull() ? send_(page.picture, page.widthMm, page.heightMm)
                                               : sendDots_(page.dots);
    outcome_.printed.append(printed);
    ++outcome_.handedOver;
    // Set before the continuation is attached, so that its reset to false cannot be overwritten if
    // the print has already finished.
    sending_ = true;
    // What comes next waits for this page: a job stops at its first page
    // that did not print.
    printed
        .then(this,
              [this] {
                  sending_ = false;
                  // The slot is emptied before the action runs, because the action may hand over a
                  // page and fill the slot again.
                  if (auto action = std::exchange(afterSending_, nullptr))
                      action();
              })
        .onFailed(this, [this, index = page.index] {
            // Fails directly: sending_ is still true here, so an action passed to afterSending()
            // would never run.
            fail(std::make_exception_ptr(
                PdfPrintError::pageFailed(index + 1, std::current_exception())));
        });
    ++next_;
    step(); // the next page is rendered while this one is sent
}

void PdfPrintJob::end()
{
    // Set before the signal, so a slot that calls back into the job finds it ended and starts
    // nothing more.
    ended_ = true;
    emit ended();
    promise_.addResult(outcome_);
    promise_.finish();
}

void PdfPrintJob::fail(std::exception_ptr error)
{
    // Only the first ending counts; the promise can be finished just once.
    if (ended_)
        return;
    ended_ = true;
    emit ended();
    promise_.setException(error);
    promise_.finish();
}

void PdfPrintJob::failAfterSending(std::exception_ptr error)
{
    // An error in preparing page 5 is held back until page 4 has printed; if page 4 fails to
    // print, that failure is reported instead.
    afterSending([this, error] { fail(error); });
}
