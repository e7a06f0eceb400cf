// SPDX-License-Identifier: Apache-2.0
#include "documents/PdfPrintJob.h"

#include "documents/PdfPageRenderer.h"
#include "documents/RotateImageBytes.h"
#include "printer_bridge/PrintGeometry.h"

#include "documents/DocumentLog.h"

#include <QDebug>
#include <QTimer>
#include <QTransform>
#include <QtConcurrent/QtConcurrentRun>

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

// The bytes that print for a page: a page not cropped rendered again from the
// document at `dots` (before turning), a cropped one its picture; turned by
// `rotation`. Runs on a worker.
QByteArray printPicture(const QByteArray &document, const QSize &frame, int index,
                        const QByteArray &picture, bool cropped, int rotation, const QSize &dots,
                        const std::atomic_bool *stop)
{
    if (!cropped) {
        const bool quarter = rotation == 90 || rotation == 270;
        QImage page = pdf_pages::renderForPrint(document, index, frame,
                                                quarter ? dots.transposed() : dots, stop);
        if (rotation != 0)
            page = page.transformed(QTransform().rotate(rotation));
        QByteArray bytes = pdf_pages::fastPngBytes(page);
        if (bytes.isEmpty())
            throw PdfPrintError(PdfPrintError::Kind::Encode, "The page cannot be encoded");
        return bytes;
    }
    if (rotation == 0)
        return picture;
    try {
        return rotateImageBytes(picture, rotation);
    } catch (const ImageTurnError &error) {
        throw PdfPrintError(PdfPrintError::Kind::Encode, error.what());
    }
}

} // namespace

PdfPrintJob::PdfPrintJob(const Pages &pages, Range range, int rotation, SelectedModel model,
                         Send send, QObject *parent)
    : QObject(parent), pages_(pages), model_(std::move(model)), send_(std::move(send)),
      next_(range.first), end_(range.end), rotation_(rotation)
{
}

PdfPrintJob::~PdfPrintJob()
{
    *stop_ = true;
}

QFuture<PdfPrintOutcome> PdfPrintJob::start(std::chrono::milliseconds delay)
{
    promise_.start();
    QTimer::singleShot(delay, this, [this] {
        qCDebug(lcDocuments).noquote() << "Start";
        step();
    });
    return promise_.future();
}

void PdfPrintJob::cancel()
{
    cancelled_ = true;
}

void PdfPrintJob::pageReady(int index)
{
    if (waitingForPage_ && next_ == index) {
        waitingForPage_ = false;
        step();
    }
}

void PdfPrintJob::renderingFinished()
{
    if (waitingForPage_) {
        waitingForPage_ = false;
        step();
    }
}

void PdfPrintJob::step()
{
    if (ended_)
        return;
    if (cancelled_) {
        qCDebug(lcDocuments).noquote() << "Printing cancelled";
        outcome_.cancelled = true;
        end();
        return;
    }
    if (next_ >= end_) {
        qCDebug(lcDocuments).noquote() << "Print End";
        end();
        return;
    }
    const int index = next_;
    const QByteArray picture = pages_.picture(index);
    if (picture.isEmpty()) {
        if (pages_.isRendering()) {
            waitingForPage_ = true; // resumed by the page's arrival
            return;
        }
        fail(std::make_exception_ptr(
            PdfPrintError(PdfPrintError::Kind::Encode,
                          QStringLiteral("Page %1 has no picture").arg(index + 1).toStdString())));
        return;
    }
    const bool cropped = pages_.isCropped(index);
    // Its picture only says that it failed: printing it would be a lie.
    if (!cropped && pages_.renderFailed(index)) {
        fail(std::make_exception_ptr(PdfPrintError::pageFailed(
            index + 1,
            std::make_exception_ptr(pdf_pages::PageRenderError("it cannot be rendered")))));
        return;
    }
    const PrintPageSize size = pages_.printSize(index);
    const auto width = qint64(size.width);
    const auto height = qint64(size.height);
    if (!cropped) {
        const SelectPrintModel model = model_();
        if (!model.maxWidth || !model.maxHight) {
            fail(std::make_exception_ptr(
                PdfPrintError(PdfPrintError::Kind::NoModel, "No printer model is selected")));
            return;
        }
        if (width > *model.maxWidth || height > *model.maxHight) {
            if (outcome_.skippedTooLarge++ == 0)
                emit modelSizeExceeded();
            ++next_;
            step();
            return;
        }
    }
    if (width < 1 || height < 1) {
        fail(std::make_exception_ptr(PdfPrintError(
            PdfPrintError::Kind::InvalidSize,
            QStringLiteral("Page %1 is smaller than 1 mm").arg(index + 1).toStdString())));
        return;
    }
    // The page in dots as the print road makes it; rendered so, it is not
    // scaled again.
    const QSize dots(int(print_geometry::pageWidth({width}).value),
                     int(print_geometry::pageHeight({height}).value));
    QtConcurrent::run([document = pages_.document(), frame = pages_.renderFrame(), index, picture,
                       cropped, rotation = rotation_, dots, stop = stop_] {
        return printPicture(document, frame, index, picture, cropped, rotation, dots, stop.get());
    })
        .then(this, [this, index, width,
                     height](const QByteArray &bytes) { sendPage(index, bytes, width, height); })
        .onFailed(this,
                  [this, index](const pdf_pages::PageRenderError &) {
                      fail(std::make_exception_ptr(
                          PdfPrintError::pageFailed(index + 1, std::current_exception())));
                  })
        .onFailed(this, [this] { fail(std::current_exception()); });
}

void PdfPrintJob::sendPage(int index, const QByteArray &bytes, qint64 widthMm, qint64 heightMm)
{
    QFuture<void> printed = send_(bytes, widthMm, heightMm);
    outcome_.printed.append(printed);
    ++outcome_.handedOver;
    // The next page waits for this one: a job stops at its first page that
    // did not print.
    printed
        .then(this,
              [this] {
                  ++next_;
                  step();
              })
        .onFailed(this, [this, index] {
            fail(std::make_exception_ptr(
                PdfPrintError::pageFailed(index + 1, std::current_exception())));
        });
}

void PdfPrintJob::end()
{
    ended_ = true;
    emit ended();
    promise_.addResult(outcome_);
    promise_.finish();
}

void PdfPrintJob::fail(std::exception_ptr error)
{
    ended_ = true;
    emit ended();
    promise_.setException(error);
    promise_.finish();
}
