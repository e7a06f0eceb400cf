// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QSizeF>
#include <QString>

#include <atomic>
#include <chrono>
#include <stdexcept>

namespace pdf_pages {

// The render helper did not answer: it ran out of time or memory, or died.
class HelperFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
// The caller asked to stop while the helper was working.
class HelperStopped : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One PDF document opened in a process of its own (ovrinta-pdf-render,
// found beside the running program or its library), which a document that
// spins or takes all memory cannot outlive: every call has a deadline, the
// whole document another, and the process is killed when one passes or when
// `stop` is set. Use it on one thread; it needs no event loop.
class PdfRenderHelper {
  public:
    enum class Opened { Ready, Password, Damaged };

    // The times allowed, unless the environment variable
    // OVRINTA_PDF_DEADLINE_MS sets all of them to its value.
    static constexpr std::chrono::milliseconds kCallDeadline{20000};
    static constexpr std::chrono::milliseconds kDocumentDeadline{120000};

    explicit PdfRenderHelper(const std::atomic_bool *stop = nullptr);
    ~PdfRenderHelper();
    PdfRenderHelper(const PdfRenderHelper &) = delete;
    PdfRenderHelper &operator=(const PdfRenderHelper &) = delete;

    // Sends the document and reads its page count and sizes. Throws
    // HelperFailure or HelperStopped.
    Opened open(const QByteArray &document);
    int pageCount() const { return pageCount_; }
    // Known for the first pages (pdf_render::kMaxSizes); empty beyond.
    QSizeF pagePointSize(int index) const { return sizes_.value(index); }

    // The page at `size` pixels, premultiplied ARGB, transparent where
    // nothing is drawn; null when the page gives no picture. Throws
    // HelperFailure or HelperStopped.
    QImage render(int index, const QSize &size, bool aliased);
    // The page drawn with paths unsmoothed into `place` of a white canvas
    // of `canvas` pixels and reduced to dots of `dotPixels` × `dotPixels`
    // pixels, each the printer library's grey of the darkest of its pixels:
    // QImage::Format_Grayscale8 of canvas ÷ dotPixels. Null when the page
    // gives no picture. Throws HelperFailure or HelperStopped.
    QImage renderDots(int index, const QRect &place, const QSize &canvas, int dotPixels);

    // The helper goes on for another user (a print after the opening):
    // `stop` is now its stop flag, and the whole document's time starts
    // again.
    void continueFor(const std::atomic_bool *stop);

    // Pages asked of render helpers in this process so far, and helpers
    // started.
    static int pagesAsked();
    static int helpersStarted();

    // Where the helper program is looked for.
    static QString programPath();

  private:
    void start();
    // Both throw once `deadline` passes.
    void write(const void *data, qint64 size, const QDeadlineTimer &deadline);
    void read(void *data, qint64 size, const QDeadlineTimer &deadline);
    // Kills the helper and waits for it.
    void end();
    [[noreturn]] void fail(const char *why);
    // Throws when asked to stop, out of time or the helper has ended.
    void checkWaiting(const QDeadlineTimer &deadline);
    // The deadline of a call starting now: its own, or the document's if
    // that comes first.
    QDeadlineTimer callDeadline() const;

    const std::atomic_bool *stop_;
    std::chrono::milliseconds callTime_;
    QDeadlineTimer documentDeadline_;
    QProcess process_;
    int pageCount_ = 0;
    QList<QSizeF> sizes_;
};

} // namespace pdf_pages
