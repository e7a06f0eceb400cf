// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "shell/UserFile.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>

// Turning a PDF into page pictures: every page rendered once at twice the
// first page's size in points, put on white and kept as PNG bytes. The PDF
// itself is only ever opened by the render helper (PdfRenderHelper), so a
// hostile document costs a deadline, never the program. Uses Qt Core and Gui
// only, so the command line and the benchmarks run it without a window.
namespace pdf_pages {

// Pages beyond this count are not rendered.
inline constexpr int kMaxPages = 100;
// No side of a rendered page is longer than this many pixels: a page of
// several metres would otherwise take gigabytes.
inline constexpr int kMaxSidePixels = 4096;

// Why a document could not be opened.
class LoadError : public std::runtime_error {
  public:
    // CannotRender: the render helper ran out of time or memory, or died.
    enum class Kind { File, NotPdf, Password, NoPages, CannotRender };
    LoadError(Kind kind, const std::string &what, UserFileContent file = {})
        : std::runtime_error(what), kind_(kind), file_(std::move(file))
    {
    }
    Kind kind() const { return kind_; }
    // For Kind::File: why the file could not be read.
    const UserFileContent &file() const { return file_; }

  private:
    Kind kind_;
    UserFileContent file_;
};

// The pixel size every page is rendered at: twice the first page's size in
// points, shrunk (keeping its shape) so that no side exceeds kMaxSidePixels.
QSize renderSize(const QSizeF &firstPagePoints);

// A page that cannot be rendered.
class PageRenderError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct Opened {
    int documentPages = 0; // as the file has them
    int pageCount = 0;     // those rendered: at most kMaxPages
    QSize renderSize;
    QSizeF firstPagePoints;
    // The file's bytes, for rendering pages again at the printer's
    // resolution.
    QByteArray document;
};

// What the loader reports, all on the thread that called loadPages().
struct Events {
    std::function<void(const Opened &)> opened;
    // The page on white, at once after rendering (before it is encoded).
    std::function<void(int index, const QImage &page)> rendered;
    // Its PNG bytes; pages come in page order.
    std::function<void(int index, const QByteArray &png)> encoded;
    // The page could not be rendered (its picture says so); comes before
    // its rendered().
    std::function<void(int index)> failed;
};

// Opens the PDF at `path` (a regular file of at most `maxBytes`), renders
// its pages one after the other on the calling thread and encodes them on
// the global thread pool, with only a few decoded pages alive at any time.
// Stops before the next page once `cancelled` is set (a page being rendered
// is abandoned). Throws LoadError when the file cannot be read or opened, or
// when the helper runs out of time or memory (Kind::CannotRender); a page
// that gives no picture becomes a white picture saying so.
// With `pictures` false the document is only opened (opened() alone is
// reported): a print needs no page pictures; then `keepOpen`, when given,
// receives the helper with the document open, for printing.
class PdfRenderHelper;
void loadPages(const QString &path, qint64 maxBytes, const std::atomic_bool &cancelled,
               const Events &events, bool pictures = true,
               std::unique_ptr<PdfRenderHelper> *keepOpen = nullptr);

// Page `index` of the PDF open in `document` as it shows in a picture of
// `frame` pixels (fitted undistorted, centred, on white), stretched to
// `dots`: the page rendered at the printer's resolution, as 8-bit grey
// (the printer library's grey of each dot). It is drawn at twice that size
// with paths unsmoothed, and each dot takes the darkest of its pixels, so a
// line thinner than a dot still prints one dot wide instead of fading into
// a grey that the threshold drops. Throws PageRenderError; HelperFailure
// and HelperStopped (PdfRenderHelper.h) come through.
QImage renderForPrint(PdfRenderHelper &document, int index, const QSize &frame, const QSize &dots);

// PNG bytes of a page picture with a fast zlib level (pages are large and
// mostly white; a stronger level costs time for little).
QByteArray fastPngBytes(const QImage &image);

// A white picture with a centred line of text: a page that failed.
QImage textPicture(const QSize &size, const QString &text);

} // namespace pdf_pages
