// SPDX-License-Identifier: Apache-2.0
// The PDF render helper: see documents/PdfRenderProtocol.h. Anything that goes wrong
// ends the process; the client tells its user that the PDF cannot be
// rendered.
#include "OvrintaVersion.h"
#include "PrintDots.h"
#include "documents/PdfRenderProtocol.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QPdfDocument>
#include <QPdfDocumentRenderOptions>

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

// Reads a length and that many document bytes from standard input, opens them, and answers with a
// status, a page count and page sizes. It then serves render requests in turn until the input
// ends. Values cross both pipes as raw memory, so the order and size of every read and write are
// part of the protocol. A request that cannot be rendered still gets its answer, only without
// pixel rows after it.
void capResources()
{
    std::int64_t mebibytes = pdf_render::kDefaultMemoryMiB;
    // Only a positive number replaces the default: atoll gives 0 for text such as "abc", which is
    // ignored like "0" or "-5".
    if (const char *given = std::getenv(pdf_render::kMemoryVariable)) {
        const long long value = std::atoll(given);
        if (value > 0)
            mebibytes = value;
    }
    // Soft and hard limit are equal, so an unprivileged process cannot raise them again. The
    // processor time adds up over all requests, but waiting for one costs none.
    const rlimit memory{rlim_t(mebibytes) * 1024 * 1024, rlim_t(mebibytes) * 1024 * 1024};
    const rlimit cpu{rlim_t(pdf_render::kCpuSeconds), rlim_t(pdf_render::kCpuSeconds)};
    if (setrlimit(RLIMIT_AS, &memory) != 0 || setrlimit(RLIMIT_CPU, &cpu) != 0)
        std::_Exit(3);
}

bool readAll(void *data, std::size_t size)
{
    // A pipe may deliver fewer bytes than asked for, so the loop goes on until the value is
    // complete. End of input gives false, even halfway through a value.
    auto *at = static_cast<char *>(data);
    while (size > 0) {
        const ssize_t got = ::read(STDIN_FILENO, at, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        at += got;
        size -= std::size_t(got);
    }
    return true;
}

void writeAll(const void *data, std::size_t size)
{
    const auto *at = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t put = ::write(STDOUT_FILENO, at, size);
        if (put < 0 && errno == EINTR)
            continue;
        // Ending the process here spares the callers a check: when writeAll returns, everything
        // has been written.
        if (put <= 0)
            std::_Exit(4);
        at += put;
        size -= std::size_t(put);
    }
}

template <typename T> void writeValue(const T &value)
{
    // Copies the bytes of the object as they lie in memory, so T must be trivially copyable and
    // hold no pointers.
    writeAll(&value, sizeof value);
}

pdf_render::OpenStatus statusOf(const QPdfDocument &document)
{
    if (document.status() == QPdfDocument::Status::Ready)
        return pdf_render::OpenStatus::Ready;
    return document.error() == QPdfDocument::Error::IncorrectPassword
               ? pdf_render::OpenStatus::Password
               : pdf_render::OpenStatus::Damaged;
}

bool validDots(const pdf_render::RenderRequest &request)
{
    // With dotPixels 0 the canvas and offset are not used. Otherwise the canvas must hold at least
    // one dot each way: 100 x 50 pixels at 8 per dot give 12 x 6 dots, but a side of 7 would give
    // none. A negative x would make darkestGreyDots index before its columns.
    return request.dotPixels == 0 ||
           (request.dotPixels > 0 && request.canvasWidth >= request.dotPixels &&
            request.canvasHeight >= request.dotPixels &&
            request.canvasWidth <= pdf_render::kMaxSide &&
            request.canvasHeight <= pdf_render::kMaxSide && request.x >= 0 && request.y >= 0);
}

void render(QPdfDocument &document, const pdf_render::RenderRequest &request)
{
    pdf_render::RenderAnswer answer;
    QImage page;
    if (request.index >= 0 && request.index < document.pageCount() && request.width > 0 &&
        request.height > 0 && request.width <= pdf_render::kMaxSide &&
        request.height <= pdf_render::kMaxSide && validDots(request)) {
        QPdfDocumentRenderOptions options;
        if (request.aliased)
            options.setRenderFlags(QPdfDocumentRenderOptions::RenderFlag::PathAliased);
        page = document.render(request.index, QSize(request.width, request.height), options);
        // Both darkestGreyDots and the four bytes per pixel counted below depend on this format.
        if (!page.isNull() && page.format() != QImage::Format_ARGB32_Premultiplied)
            page = page.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    if (!page.isNull() && request.dotPixels > 0)
        page = darkestGreyDots(page, QPoint(request.x, request.y),
                               QSize(request.canvasWidth, request.canvasHeight), request.dotPixels);
    if (page.isNull()) {
        writeValue(answer);
        return;
    }
    // After a reduction these are sizes in dots, not the requested pixels.
    answer.rendered = 1;
    answer.width = page.width();
    answer.height = page.height();
    writeValue(answer);
    // QImage pads its rows to a multiple of four bytes; only the used part is sent. A row of 101
    // grey dots takes 104 bytes in memory and 101 in the pipe.
    const std::size_t lineBytes = std::size_t(page.width()) * (request.dotPixels > 0 ? 1 : 4);
    for (int y = 0; y < page.height(); ++y)
        writeAll(page.constScanLine(y), lineBytes);
}

} // namespace

const char *const usage =
    "usage: ovrinta-pdf-render\n"
    "  Opens the PDF document written to its standard input and renders the\n"
    "  pages asked for, answering on its standard output. The Ovrinta programs\n"
    "  start it for every PDF they open, so that a document that takes all\n"
    "  memory or never finishes can be stopped; its address space and processor\n"
    "  time are capped. It is not meant to be run by hand.\n";

int main(int argc, char **argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << usage;
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "ovrinta-pdf-render " OVRINTA_VERSION "\n";
        return 0;
    }
    if (argc > 1) {
        std::cerr << "ovrinta-pdf-render: unknown option " << argv[1] << " (see --help)\n";
        return 2;
    }
    capResources();
    QCoreApplication application(argc, argv);

    std::int64_t length = 0;
    if (!readAll(&length, sizeof length) || length < 0 || length > (std::int64_t(1) << 32))
        return 2;
    QByteArray bytes(qsizetype(length), Qt::Uninitialized);
    if (!readAll(bytes.data(), std::size_t(length)))
        return 2;
    // Locals are destroyed in reverse order, so the document goes before the buffer it reads from,
    // and the buffer before its bytes.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);

    pdf_render::OpenAnswer opened;
    opened.status = statusOf(document);
    if (opened.status == pdf_render::OpenStatus::Ready) {
        opened.pageCount = document.pageCount();
        // A long document announces fewer sizes than pages; the reader must expect `sizes` pairs
        // of doubles, not `pageCount`.
        opened.sizes = std::min(opened.pageCount, pdf_render::kMaxSizes);
    }
    writeValue(opened);
    for (int index = 0; index < opened.sizes; ++index) {
        const QSizeF points = document.pagePointSize(index);
        writeValue(points.width());
        writeValue(points.height());
    }
    if (opened.status != pdf_render::OpenStatus::Ready)
        return 0;

    pdf_render::RenderRequest request;
    while (readAll(&request, sizeof request))
        render(document, request);
    return 0;
}
