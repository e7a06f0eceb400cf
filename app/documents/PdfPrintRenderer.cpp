// SPDX-License-Identifier: Apache-2.0
#include "documents/PdfPrintRenderer.h"

#include "documents/PdfRenderHelper.h"

#include <QPromise>
#include <QTransform>
#include <QtConcurrent/QtConcurrentRun>

namespace pdf_pages {

PdfPrintRenderer::PdfPrintRenderer(QByteArray document) : document_(std::move(document))
{
    thread_.setMaxThreadCount(1);
    thread_.setExpiryTimeout(-1);
}

PdfPrintRenderer::~PdfPrintRenderer()
{
    stop_ = true;
    // Not through a future: waiting for one may run its task on the waiting
    // thread, and the helper must end on its own.
    thread_.start([this] { helper_.reset(); });
    thread_.waitForDone();
}

QFuture<QImage> PdfPrintRenderer::render(int index, QSize frame, QSize dots, int rotation)
{
    // Through the promise, so that a failure keeps its own type.
    return QtConcurrent::run(&thread_,
                             [this, index, frame, dots, rotation](QPromise<QImage> &promise) {
                                 try {
                                     promise.addResult(renderNow(index, frame, dots, rotation));
                                 } catch (...) {
                                     promise.setException(std::current_exception());
                                 }
                             });
}

QFuture<void> PdfPrintRenderer::open(std::function<OpenDocument()> open)
{
    // Through a promise: a waiter never runs the task itself, and the
    // helper must be started on the renderer's thread.
    auto done = std::make_shared<QPromise<void>>();
    QFuture<void> future = done->future();
    done->start();
    thread_.start([this, done, open = std::move(open)] {
        OpenDocument opened = open();
        document_ = std::move(opened.bytes);
        helper_ = std::move(opened.helper);
        if (helper_)
            helper_->continueFor(&stop_);
        done->finish();
    });
    return future;
}

QImage PdfPrintRenderer::renderNow(int index, const QSize &frame, const QSize &dots, int rotation)
{
    if (!helper_) {
        auto helper = std::make_unique<PdfRenderHelper>(&stop_);
        PdfRenderHelper::Opened opened = PdfRenderHelper::Opened::Damaged;
        try {
            opened = helper->open(document_);
        } catch (const HelperFailure &failure) {
            throw DocumentRenderError(std::string("it cannot be rendered (") + failure.what() +
                                      ")");
        } catch (const std::runtime_error &error) {
            throw PageRenderError(std::string("it cannot be rendered (") + error.what() + ")");
        }
        if (opened != PdfRenderHelper::Opened::Ready)
            throw PageRenderError("it cannot be rendered (the document cannot be opened)");
        helper_ = std::move(helper);
    }
    const bool quarter = rotation == 90 || rotation == 270;
    QImage page;
    try {
        page = renderForPrint(*helper_, index, frame, quarter ? dots.transposed() : dots);
    } catch (const HelperFailure &failure) {
        helper_.reset(); // it has ended
        throw DocumentRenderError(std::string("it cannot be rendered (") + failure.what() + ")");
    } catch (const HelperStopped &) {
        helper_.reset();
        throw PageRenderError("it cannot be rendered (stopped)");
    }
    if (rotation != 0)
        page = page.transformed(QTransform().rotate(rotation));
    return page;
}

} // namespace pdf_pages
