// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "documents/PdfPageRenderer.h"

#include <QByteArray>
#include <QFuture>
#include <QImage>
#include <QSize>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>

namespace pdf_pages {

class PdfRenderHelper;

// The render helper gave up on the document while a page was being
// rendered for print: it ran out of time or memory, or died.
class DocumentRenderError : public PageRenderError {
  public:
    using PageRenderError::PageRenderError;
};

// Pages of one PDF rendered for print, one after the other on a thread of
// its own, by one render helper that opens the document at the first page
// and keeps it open: a page costs its rendering only, whatever the
// document's length, and no other page is rendered.
class PdfPrintRenderer {
  public:
    explicit PdfPrintRenderer(QByteArray document = {});
    // A page being rendered is abandoned.
    ~PdfPrintRenderer();
    PdfPrintRenderer(const PdfPrintRenderer &) = delete;
    PdfPrintRenderer &operator=(const PdfPrintRenderer &) = delete;

    // Page `index` as renderForPrint draws it for a picture of `frame`
    // pixels and a page of `dots` (before turning), turned clockwise by
    // `rotation` degrees: 8-bit grey, one value per dot. Fails with
    // PageRenderError, DocumentRenderError when the helper gave up.
    QFuture<QImage> render(int index, QSize frame, QSize dots, int rotation);

    // The document opened for counting its pages stays open for printing
    // them: `open` runs on the renderer's thread, and the helper it gives
    // back (none when the document could not be opened) renders the pages.
    // Comes before the first render.
    struct OpenDocument {
        QByteArray bytes;
        std::unique_ptr<PdfRenderHelper> helper;
    };
    QFuture<void> open(std::function<OpenDocument()> open);

  private:
    QImage renderNow(int index, const QSize &frame, const QSize &dots, int rotation);

    QByteArray document_;
    std::atomic_bool stop_{false};
    // Made and ended on thread_, which keeps one thread for good: the
    // helper's process belongs to the thread that started it.
    std::unique_ptr<PdfRenderHelper> helper_;
    QThreadPool thread_;
};

} // namespace pdf_pages
