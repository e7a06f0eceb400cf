// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "documents/PrintPageSize.h"
#include "printer_bridge/SelectPrintModel.h"

namespace pdf_pages {
class PdfPrintRenderer;
}

#include <QByteArray>
#include <QFuture>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPromise>
#include <QSize>

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>

// Why a PDF print did not start or stopped.
class PdfPrintError : public std::runtime_error {
  public:
    enum class Kind {
        NotLoaded,    // no document, or it could not be opened
        InvalidRange, // start or end outside the document, or start after end
        InvalidSize,  // a page's size is below 1 mm
        NoModel,      // no printer model selected: its limits are unknown
        Encode,       // a page picture could not be turned or encoded
        PageFailed,   // a page could not be rendered or printed (page(), cause())
    };
    PdfPrintError(Kind kind, const std::string &what) : std::runtime_error(what), kind_(kind) {}
    // Page `page` (counted from 1) was not printed because of `cause`.
    static PdfPrintError pageFailed(int page, std::exception_ptr cause);
    Kind kind() const { return kind_; }
    int page() const { return page_; }
    std::exception_ptr cause() const { return cause_; }

  private:
    Kind kind_;
    int page_ = 0;
    std::exception_ptr cause_;
};

// How a print job ended.
struct PdfPrintOutcome {
    int handedOver = 0;      // pages given to the print road, and printed
    int skippedTooLarge = 0; // pages larger than the selected model allows
    bool cancelled = false;
    // The print of each page handed over, finished by the time the job ends.
    QList<QFuture<void>> printed;
};

// The print of a range of PDF pages, streamed: each page is checked against
// the printer model, rendered from the document at the printer's resolution
// straight to grey dots (a cropped page prints its picture), turned, and
// handed to the print road, which sends its copies. The next page is
// rendered while the one before it is being sent and handed over once that
// one has printed, so at most two pages are held at a time whatever the
// range, and no page outside the range is rendered. A cropped page whose
// picture the source is still making is waited for (pageReady(),
// renderingFinished()); other pages never wait for the source's pictures.
// The job stops before the next page once cancelled, and fails at the first
// page that cannot be rendered or printed; the pages before it are printed.
//
// Use on one thread with an event loop; the job is single-use.
class PdfPrintJob : public QObject {
    Q_OBJECT
  public:
    // Where the job reads the pages from, one page at a time.
    class Pages {
      public:
        virtual ~Pages() = default;
        // The document's bytes and the pixel frame its page pictures have.
        virtual QByteArray document() const = 0;
        virtual QSize renderFrame() const = 0;
        // PNG bytes of the page's picture (its crop once cropped); empty
        // while it is being rendered or when it has none.
        virtual QByteArray picture(int index) const = 0;
        virtual bool isCropped(int index) const = 0;
        // The page's picture only says that it could not be rendered.
        virtual bool renderFailed(int index) const = 0;
        // Pages are still coming.
        virtual bool isRendering() const = 0;
        // The size the page prints at.
        virtual PrintPageSize printSize(int index) const = 0;
        // The renderer that has the document open already; none: the job
        // opens it again at its first page to render.
        virtual std::shared_ptr<pdf_pages::PdfPrintRenderer> printRenderer() const { return {}; }
    };
    // Hands a page's picture to the print road at a size in whole
    // millimetres; the future ends when all its copies are sent.
    using Send =
        std::function<QFuture<void>(const QByteArray &png, qint64 widthMm, qint64 heightMm)>;
    // Hands a page rendered in dots (8-bit grey, already turned) to the
    // print road; without it such a page goes through Send as PNG.
    using SendDots = std::function<QFuture<void>(const QImage &greyDots)>;
    using SelectedModel = std::function<SelectPrintModel()>;

    struct Range {
        int first = 0; // index of the first page
        int end = 0;   // index after the last page
    };

    // Prints `range` of `pages`, turned clockwise by `rotation` degrees.
    PdfPrintJob(const Pages &pages, Range range, int rotation, SelectedModel model, Send send,
                SendDots sendDots = {}, QObject *parent = nullptr);
    // A page being rendered is abandoned (this waits for the render helper to
    // end); the future ends cancelled unless the job ended before.
    ~PdfPrintJob() override;

    // Starts after `delay`. The future gives the outcome or PdfPrintError.
    QFuture<PdfPrintOutcome> start(std::chrono::milliseconds delay);
    // Stops before the next page; a job waiting for a page stops when the
    // source next reports.
    void cancel();

    // The source's picture of page `index` has come.
    void pageReady(int index);
    // The source renders no more pages.
    void renderingFinished();

    // The index of the page being printed or waited for next.
    int nextPage() const { return next_; }

  signals:
    // A page of the job is larger than the model allows (once per job).
    void modelSizeExceeded();
    // The job has ended (its future ends right after).
    void ended();

  private:
    // A page ready to be handed over: its dots or its picture's bytes.
    struct Prepared {
        int index = 0;
        QImage dots;
        QByteArray picture;
        qint64 widthMm = 0;
        qint64 heightMm = 0;
    };

    // Prepares page next_, or ends the job once the range is done.
    void step();
    void prepare(int index, bool cropped, const QByteArray &picture, qint64 widthMm,
                 qint64 heightMm);
    // Runs `action` once the page handed over last has printed.
    void afterSending(std::function<void()> action);
    void handOver(const Prepared &page);
    void end();
    void fail(std::exception_ptr error);
    void failAfterSending(std::exception_ptr error);

    const Pages &pages_;
    SelectedModel model_;
    Send send_;
    SendDots sendDots_;
    // The pages' own, or made at the first page it renders.
    std::shared_ptr<pdf_pages::PdfPrintRenderer> renderer_;
    bool sending_ = false;
    std::function<void()> afterSending_;
    QPromise<PdfPrintOutcome> promise_;
    PdfPrintOutcome outcome_;
    int next_ = 0;
    int end_ = 0;
    int rotation_ = 0;
    bool cancelled_ = false;
    bool waitingForPage_ = false;
    bool ended_ = false;
};
