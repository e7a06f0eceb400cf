// SPDX-License-Identifier: Apache-2.0
#include "documents/PdfPageRenderer.h"

#include "documents/DocumentLog.h"
#include "documents/PdfRenderHelper.h"

#include <QBuffer>
#include <QDebug>
#include <QFuture>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>
#include <vector>

namespace pdf_pages {

namespace {

// Decoded pages waiting for their encoder at most; bounds the memory of a
// load to a few pages whatever the document's length.
constexpr int kPagesInFlight = 3;
// Qt's PNG writer maps quality 89 to zlib level 1.
constexpr int kFastPngQuality = 89;

// Puts a premultiplied page (transparent where nothing is drawn) on white,
// in place: each channel c over white is c + (255 - alpha). A page without
// colour becomes 8-bit grey, which encodes in a third of the time.
QImage onWhite(QImage page)
{
    // The per-pixel sum in the loop holds only for premultiplied channels: there no channel
    // exceeds alpha, so c + (255 - alpha) stays within 255. Any other format is converted first.
    if (page.format() != QImage::Format_ARGB32_Premultiplied)
        page = page.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    bool coloured = false;
    for (int y = 0; y < page.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(page.scanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            const QRgb p = line[x];
            // Black at alpha 128 gives clear = 127 and becomes grey 127; a fully transparent pixel
            // gives 255 in each channel, which is white.
            const int clear = 255 - qAlpha(p);
            const int red = qRed(p) + clear;
            const int green = qGreen(p) + clear;
            const int blue = qBlue(p) + clear;
            // One pixel with unequal channels is enough to keep the whole page in colour.
            coloured |= red != green || green != blue;
            line[x] = qRgb(red, green, blue);
        }
    }
    // qRgb() has set every alpha to 255, so the 32-bit pixels are already valid RGB32 and only the
    // format label has to change.
    page.reinterpretAsFormat(QImage::Format_RGB32);
    return coloured ? page : page.convertToFormat(QImage::Format_Grayscale8);
}

// Where a page lies in a picture of `frame` pixels: it keeps its own shape,
// centred.
QRect pageRect(const QSizeF &points, const QSize &frame)
{
    // A landscape page of 842 x 595 points in a frame of 1190 x 1684 is fitted to 1190 x 841 and
    // starts at y = (1684 - 841) / 2 = 421. A page without a size takes the whole frame.
    QSize fitted =
        points.isEmpty() ? frame : points.scaled(QSizeF(frame), Qt::KeepAspectRatio).toSize();
    // A very narrow page could round to a side of 0, so each side gets at least one pixel, but not
    // more than the frame has.
    fitted = fitted.expandedTo({1, 1}).boundedTo(frame);
    return {QPoint((frame.width() - fitted.width()) / 2, (frame.height() - fitted.height()) / 2),
            fitted};
}

// A page rendered into `rect` of a white picture of `size`.
QImage framedOnWhite(const QImage &rendered, const QSize &size, const QRect &rect)
{
    QImage page = onWhite(rendered);
    if (page.size() == size)
        return page;
    // The frame keeps the page's grey format, so a colourless page that doesn't fill it still
    // encodes as 8-bit grey.
    QImage framed(size, page.format() == QImage::Format_Grayscale8 ? QImage::Format_Grayscale8
                                                                   : QImage::Format_RGB32);
    framed.fill(Qt::white);
    QPainter painter(&framed);
    // The page is drawn unscaled at the corner of `rect`; this relies on its having been rendered
    // at the size of `rect`.
    painter.drawImage(rect.topLeft(), page);
    return framed;
}

// Gives a picture of `size` even when the page fails, with the reason as text, so page numbering
// has no gaps. Exceptions of the helper are not caught here; loadPages() handles them.
QImage renderPage(PdfRenderHelper &document, int index, const QSize &size, bool &failed)
{
    // Set first so that every early return counts as a failure; only a finished rendering clears
    // it.
    failed = true;
    if (index < 0 || index >= document.pageCount()) {
        qCWarning(lcDocuments).noquote()
            << QStringLiteral("Error rendering page %1: outside the document").arg(index);
        return textPicture(size, QStringLiteral("Error loading page %1").arg(index));
    }
    const QRect rect = pageRect(document.pagePointSize(index), size);
    const QImage rendered = document.render(index, rect.size(), false);
    if (rendered.isNull()) {
        qCWarning(lcDocuments).noquote()
            << QStringLiteral("Error rendering page %1: no picture").arg(index);
        return textPicture(size, QStringLiteral("Failed to load page %1").arg(index));
    }
    failed = false;
    return framedOnWhite(rendered, size, rect);
}

// Used both when opening and when rendering a page fails in the helper. The helper's own message
// goes to the log, not into this error.
LoadError cannotRender(const QString &path)
{
    return LoadError(LoadError::Kind::CannotRender,
                     QStringLiteral("%1: the PDF cannot be rendered").arg(path).toStdString());
}

// Returns only when the document is ready. HelperFailure and HelperStopped pass through to
// loadPages(), which tells them apart from a bad file.
void openOrThrow(PdfRenderHelper &document, const QByteArray &bytes, const QString &path)
{
    using Kind = LoadError::Kind;
    switch (document.open(bytes)) {
    case PdfRenderHelper::Opened::Ready:
        return;
    case PdfRenderHelper::Opened::Password:
        throw LoadError(Kind::Password,
                        QStringLiteral("%1 is protected by a password").arg(path).toStdString());
    case PdfRenderHelper::Opened::Damaged:
        break;
    }
    throw LoadError(Kind::NotPdf,
                    QStringLiteral("%1 is not a PDF or is damaged").arg(path).toStdString());
}

} // namespace

QSize renderSize(const QSizeF &firstPagePoints)
{
    // Two pixels per point: 595 x 842 points give 1190 x 1684 pixels. The lower bound of 1 keeps
    // an empty page size from giving an empty picture.
    const double width = std::max(1.0, std::round(firstPagePoints.width() * 2));
    const double height = std::max(1.0, std::round(firstPagePoints.height() * 2));
    const double longer = std::max(width, height);
    if (longer <= kMaxSidePixels)
        return QSize(int(width), int(height));
    // Both sides shrink by the same factor: 6000 x 3000 pixels become 4096 x 2048. The clamp keeps
    // rounding from taking a very thin side to 0.
    const double shrink = kMaxSidePixels / longer;
    return QSize(std::clamp(int(std::round(width * shrink)), 1, kMaxSidePixels),
                 std::clamp(int(std::round(height * shrink)), 1, kMaxSidePixels));
}

void loadPages(const QString &path, qint64 maxBytes, const std::atomic_bool &cancelled,
               const Events &events, bool pictures, std::unique_ptr<PdfRenderHelper> *keepOpen)
{
    UserFileContent content = readUserFile(path, maxBytes);
    if (!content.ok())
        throw LoadError(LoadError::Kind::File, userFileErrorMessage(path, content).toStdString(),
                        content);
    auto helper = std::make_unique<PdfRenderHelper>(&cancelled);
    PdfRenderHelper &document = *helper;
    try {
        openOrThrow(document, content.bytes, path);
    } catch (const HelperFailure &failure) {
        qCWarning(lcDocuments).noquote() << QString::fromUtf8(failure.what());
        throw cannotRender(path);
    } catch (const HelperStopped &) {
        // A stop while opening ends the load quietly: nothing is thrown and no event has been
        // reported.
        return;
    }
    if (document.pageCount() < 1)
        throw LoadError(LoadError::Kind::NoPages,
                        QStringLiteral("%1 has no pages").arg(path).toStdString());

    Opened opened;
    opened.documentPages = document.pageCount();
    // With 250 pages in the file, documentPages stays 250 while pageCount becomes 100, so a
    // receiver can tell that pages were left out.
    opened.pageCount = std::min(opened.documentPages, kMaxPages);
    opened.firstPagePoints = document.pagePointSize(0);
    opened.renderSize = renderSize(opened.firstPagePoints);
    opened.document = content.bytes;
    if (events.opened)
        events.opened(opened);
    if (!pictures) {
        // The helper changes owner with the document still open. Without `keepOpen` it ends here
        // together with this function.
        if (keepOpen)
            *keepOpen = std::move(helper);
        return;
    }

    // Page indexes with their running encoders, oldest first. Taking from the front alone keeps
    // delivery in page order, whichever encoder finishes first.
    std::deque<std::pair<int, QFuture<QByteArray>>> encoding;
    const auto deliverOldest = [&] {
        auto [index, future] = std::move(encoding.front());
        encoding.pop_front();
        // Blocks until this page is encoded, which is what holds the render loop back when
        // encoding is slower. The bytes are empty if encoding failed.
        const QByteArray png = future.result();
        if (events.encoded)
            events.encoded(index, png);
    };
    for (int index = 0; index < opened.pageCount && !cancelled; ++index) {
        // With pages 0, 1 and 2 waiting, page 0 is delivered before page 3 is rendered.
        if (int(encoding.size()) >= kPagesInFlight)
            deliverOldest();
        bool failed = false;
        QImage page;
        try {
            page = renderPage(document, index, opened.renderSize, failed);
        } catch (const HelperStopped &) {
            // Leaves the loop instead of returning, so that the drain below still waits for the
            // encoders already running.
            break;
        } catch (const HelperFailure &failure) {
            qCWarning(lcDocuments).noquote() << QString::fromUtf8(failure.what());
            // No encoder started by this load is left running when the error leaves. The pages
            // still waiting are not delivered.
            for (auto &waiting : encoding)
                waiting.second.waitForFinished();
            throw cannotRender(path);
        }
        if (failed && events.failed)
            events.failed(index);
        if (events.rendered)
            events.rendered(index, page);
        // The picture is moved into the encoder's task, so rendered() has to be called before
        // this. A failed page is encoded too, as its text picture.
        encoding.emplace_back(
            index, QtConcurrent::run([page = std::move(page)] { return fastPngBytes(page); }));
    }
    // The flag is read again for each waiting page: once it is set, the rest are waited for but no
    // longer reported.
    while (!encoding.empty()) {
        if (cancelled) {
            encoding.front().second.waitForFinished();
            encoding.pop_front();
        } else {
            deliverOldest();
        }
    }
}

QImage renderForPrint(PdfRenderHelper &document, int index, const QSize &frame, const QSize &dots)
{
    constexpr int kSupersample = 2;
    const auto fail = [](const char *why) {
        return PageRenderError(std::string("it cannot be rendered (") + why + ")");
    };
    if (frame.isEmpty() || dots.isEmpty())
        throw fail("the page has no size");
    if (index < 0 || index >= document.pageCount())
        throw fail("it is outside the document");
    // The page is laid out on this doubled grid; the factor is also passed to renderDots().
    const QSize size = dots * kSupersample;
    const QRect inFrame = pageRect(document.pagePointSize(index), frame);
    // The scales of the two axes are separate because `dots` may have another shape than `frame`.
    // With a frame of 1190 x 1684 and dots of 800 x 1200, the grid is 1600 x 2400, and a page at y
    // = 421, 841 high, moves to y = 600, 1199 high.
    const double sx = double(size.width()) / frame.width();
    const double sy = double(size.height()) / frame.height();
    const QRect rect(QPoint(int(std::lround(inFrame.x() * sx)), int(std::lround(inFrame.y() * sy))),
                     QSize(std::max(1, int(std::lround(inFrame.width() * sx))),
                           std::max(1, int(std::lround(inFrame.height() * sy))))
                         .boundedTo(size));
    const QImage page = document.renderDots(index, rect, size, kSupersample);
    if (page.isNull())
        throw fail("no picture");
    return page;
}

QByteArray fastPngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(kFastPngQuality);
    // Empty bytes are the only sign of a failed write, so callers that need a picture have to
    // check for them.
    return writer.write(image) ? bytes : QByteArray();
}

QImage textPicture(const QSize &size, const QString &text)
{
    // An empty size still gives a picture of at least one pixel, so the result can be painted on
    // and encoded.
    QImage picture(size.expandedTo({1, 1}), QImage::Format_RGB32);
    picture.fill(Qt::white);
    // Type needs the font database of a graphical application; the command
    // line has none and gets the white page alone.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return picture;
    QPainter painter(&picture);
    QFont font = painter.font();
    // A twentieth of the shorter side, but at least 8 pixels: 1190 x 1684 gives type of 59 pixels.
    font.setPixelSize(std::max(8, std::min(size.width(), size.height()) / 20));
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(picture.rect(), Qt::AlignCenter | Qt::TextWordWrap, text);
    return picture;
}

} // namespace pdf_pages
