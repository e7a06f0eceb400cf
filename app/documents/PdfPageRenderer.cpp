// SPDX-License-Identifier: Apache-2.0
#include "documents/PdfPageRenderer.h"

#include <QBuffer>
#include <QDebug>
#include <QFuture>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QPdfDocument>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>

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
    if (page.format() != QImage::Format_ARGB32_Premultiplied)
        page = page.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    bool coloured = false;
    for (int y = 0; y < page.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(page.scanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            const QRgb p = line[x];
            const int clear = 255 - qAlpha(p);
            const int red = qRed(p) + clear;
            const int green = qGreen(p) + clear;
            const int blue = qBlue(p) + clear;
            coloured |= red != green || green != blue;
            line[x] = qRgb(red, green, blue);
        }
    }
    page.reinterpretAsFormat(QImage::Format_RGB32);
    return coloured ? page : page.convertToFormat(QImage::Format_Grayscale8);
}

QImage renderPage(QPdfDocument &document, int index, const QSize &size)
{
    if (index < 0 || index >= document.pageCount()) {
        qWarning().noquote()
            << QStringLiteral("Error rendering page %1: outside the document").arg(index);
        return textPicture(size, QStringLiteral("Error loading page %1").arg(index));
    }
    // The page keeps its own shape, centred in the common size.
    const QSizeF points = document.pagePointSize(index);
    QSize fitted =
        points.isEmpty() ? size : points.scaled(QSizeF(size), Qt::KeepAspectRatio).toSize();
    fitted = fitted.expandedTo({1, 1}).boundedTo(size);
    const QImage rendered = document.render(index, fitted);
    if (rendered.isNull())
        return textPicture(size, QStringLiteral("Failed to load page %1").arg(index));
    QImage page = onWhite(rendered);
    if (page.size() == size)
        return page;
    QImage framed(size, page.format());
    framed.fill(Qt::white);
    QPainter painter(&framed);
    painter.drawImage(
        QPoint((size.width() - page.width()) / 2, (size.height() - page.height()) / 2), page);
    return framed;
}

LoadError openError(QPdfDocument::Error error, const QString &path)
{
    using Kind = LoadError::Kind;
    switch (error) {
    case QPdfDocument::Error::IncorrectPassword:
        return LoadError(Kind::Password,
                         QStringLiteral("%1 is protected by a password").arg(path).toStdString());
    case QPdfDocument::Error::FileNotFound:
    case QPdfDocument::Error::DataNotYetAvailable:
    case QPdfDocument::Error::UnsupportedSecurityScheme:
    case QPdfDocument::Error::InvalidFileFormat:
    case QPdfDocument::Error::Unknown:
    case QPdfDocument::Error::None:
        break;
    }
    return LoadError(Kind::NotPdf,
                     QStringLiteral("%1 is not a PDF or is damaged").arg(path).toStdString());
}

} // namespace

QSize renderSize(const QSizeF &firstPagePoints)
{
    const double width = std::max(1.0, std::round(firstPagePoints.width() * 2));
    const double height = std::max(1.0, std::round(firstPagePoints.height() * 2));
    const double longer = std::max(width, height);
    if (longer <= kMaxSidePixels)
        return QSize(int(width), int(height));
    const double shrink = kMaxSidePixels / longer;
    return QSize(std::clamp(int(std::round(width * shrink)), 1, kMaxSidePixels),
                 std::clamp(int(std::round(height * shrink)), 1, kMaxSidePixels));
}

void loadPages(const QString &path, qint64 maxBytes, const std::atomic_bool &cancelled,
               const Events &events)
{
    UserFileContent content = readUserFile(path, maxBytes);
    if (!content.ok())
        throw LoadError(LoadError::Kind::File, userFileErrorMessage(path, content).toStdString(),
                        content);
    QBuffer buffer(&content.bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready)
        throw openError(document.error(), path);
    if (document.pageCount() < 1)
        throw LoadError(LoadError::Kind::NoPages,
                        QStringLiteral("%1 has no pages").arg(path).toStdString());

    Opened opened;
    opened.documentPages = document.pageCount();
    opened.pageCount = std::min(opened.documentPages, kMaxPages);
    opened.renderSize = renderSize(document.pagePointSize(0));
    if (events.opened)
        events.opened(opened);

    std::deque<std::pair<int, QFuture<QByteArray>>> encoding;
    const auto deliverOldest = [&] {
        auto [index, future] = std::move(encoding.front());
        encoding.pop_front();
        const QByteArray png = future.result();
        if (events.encoded)
            events.encoded(index, png);
    };
    for (int index = 0; index < opened.pageCount && !cancelled; ++index) {
        if (int(encoding.size()) >= kPagesInFlight)
            deliverOldest();
        QImage page = renderPage(document, index, opened.renderSize);
        if (events.rendered)
            events.rendered(index, page);
        encoding.emplace_back(
            index, QtConcurrent::run([page = std::move(page)] { return fastPngBytes(page); }));
    }
    while (!encoding.empty()) {
        if (cancelled) {
            encoding.front().second.waitForFinished();
            encoding.pop_front();
        } else {
            deliverOldest();
        }
    }
}

QByteArray fastPngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(kFastPngQuality);
    return writer.write(image) ? bytes : QByteArray();
}

QImage textPicture(const QSize &size, const QString &text)
{
    QImage picture(size.expandedTo({1, 1}), QImage::Format_RGB32);
    picture.fill(Qt::white);
    // Type needs the font database of a graphical application; the command
    // line has none and gets the white page alone.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return picture;
    QPainter painter(&picture);
    QFont font = painter.font();
    font.setPixelSize(std::max(8, std::min(size.width(), size.height()) / 20));
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(picture.rect(), Qt::AlignCenter | Qt::TextWordWrap, text);
    return picture;
}

} // namespace pdf_pages
