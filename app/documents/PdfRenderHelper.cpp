// SPDX-License-Identifier: Apache-2.0
#include "documents/PdfRenderHelper.h"

#include "documents/PdfRenderProtocol.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

#include <algorithm>

namespace pdf_pages {

namespace {

// Runs a separate program as a child process and exchanges raw structs and bytes with it over
// pipes, blocking the calling thread in short waits. open() starts the child and sends the
// document, so it has to come before render() and renderDots(), which reuse that child one request
// at a time. A timeout, a dead child or an answer that does not fit kills the child before the
// exception leaves, so a half-read answer is not taken for the start of the next one.
const QString kProgram = QStringLiteral("ovrinta-pdf-render");
std::atomic_int pagesAskedSoFar{0};
std::atomic_int helpersStartedSoFar{0};
// How often a wait looks at the stop flag.
constexpr qint64 kStopCheckMs = 50;

// An unset, non-numeric, zero or negative value leaves the fallback; 5000 gives five seconds to a
// call and to the whole document alike.
std::chrono::milliseconds deadlineFromEnvironment(std::chrono::milliseconds fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("OVRINTA_PDF_DEADLINE_MS", &ok);
    return ok && value > 0 ? std::chrono::milliseconds(value) : fallback;
}

QString thisLibraryFolder()
{
    Dl_info info{};
    // dladdr maps this function's own address back to the file it was loaded from, which works
    // even when the running program lives in another folder.
    if (dladdr(reinterpret_cast<const void *>(&thisLibraryFolder), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalPath();
}

} // namespace

PdfRenderHelper::PdfRenderHelper(const std::atomic_bool *stop)
    : stop_(stop), callTime_(deadlineFromEnvironment(kCallDeadline)),
      documentDeadline_(deadlineFromEnvironment(kDocumentDeadline))
{
}

PdfRenderHelper::~PdfRenderHelper()
{
    if (process_.state() != QProcess::NotRunning)
        end();
}

QString PdfRenderHelper::programPath()
{
    QStringList folders;
    // applicationDirPath() needs an application object; without one, only the folders relative to
    // the library are searched.
    if (QCoreApplication::instance())
        folders.append(QCoreApplication::applicationDirPath());
    const QString library = thisLibraryFolder();
    if (!library.isEmpty())
        for (const char *relative : {OVRINTA_LIB_TO_BUILD_BIN, OVRINTA_LIB_TO_INSTALLED_BIN})
            folders.append(
                QDir::cleanPath(library + QLatin1Char('/') + QString::fromLatin1(relative)));
    for (const QString &folder : folders) {
        const QString path = folder + QLatin1Char('/') + kProgram;
        if (QFileInfo(path).isExecutable())
            return path;
    }
    return {};
}

void PdfRenderHelper::start()
{
    const QString program = programPath();
    if (program.isEmpty())
        throw HelperFailure("the PDF render helper is missing");
    ++helpersStartedSoFar;
    process_.setProgram(program);
    // Standard output carries the binary answers, so the helper's messages are passed on to this
    // process's standard error.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QIODevice::ReadWrite);
    if (!process_.waitForStarted(int(callTime_.count())))
        fail("it did not start");
}

void PdfRenderHelper::continueFor(const std::atomic_bool *stop)
{
    // Only the pointer is kept, so the flag must outlive the helper's use of it.
    stop_ = stop;
    documentDeadline_ = QDeadlineTimer(deadlineFromEnvironment(kDocumentDeadline));
}

int PdfRenderHelper::helpersStarted()
{
    return helpersStartedSoFar;
}

void PdfRenderHelper::end()
{
    process_.kill();
    process_.waitForFinished(-1);
}

void PdfRenderHelper::fail(const char *why)
{
    end();
    throw HelperFailure(std::string("the PDF render helper stopped: ") + why);
}

void PdfRenderHelper::checkWaiting(const QDeadlineTimer &deadline)
{
    // The stop flag comes first, so a call both stopped and out of time throws HelperStopped, not
    // HelperFailure.
    if (stop_ && *stop_) {
        end();
        throw HelperStopped("stopped");
    }
    if (deadline.hasExpired())
        fail("it ran out of time");
    if (process_.state() != QProcess::Running)
        fail("it ended");
}

QDeadlineTimer PdfRenderHelper::callDeadline() const
{
    const QDeadlineTimer call(callTime_);
    // With the default times, a call that begins 110 s into the document gets the remaining 10 s,
    // not 20.
    return call.deadlineNSecs() < documentDeadline_.deadlineNSecs() ? call : documentDeadline_;
}

void PdfRenderHelper::write(const void *data, qint64 size, const QDeadlineTimer &deadline)
{
    if (process_.write(static_cast<const char *>(data), size) != size)
        fail("it does not take input");
    // QProcess only queues the bytes, and the waits below push them out without an event loop.
    // Each lasts 50 ms at most, or less near the deadline, so a stop is noticed soon.
    while (process_.bytesToWrite() > 0) {
        checkWaiting(deadline);
        process_.waitForBytesWritten(int(std::min(kStopCheckMs, deadline.remainingTime())));
    }
}

void PdfRenderHelper::read(void *data, qint64 size, const QDeadlineTimer &deadline)
{
    auto *at = static_cast<char *>(data);
    while (size > 0) {
        const qint64 got = process_.read(at, size);
        if (got < 0)
            fail("it ended");
        at += got;
        size -= got;
        if (size == 0)
            break;
        // The check runs only once the buffer is empty, so bytes that arrived before the helper
        // ended are still read.
        if (process_.bytesAvailable() == 0)
            checkWaiting(deadline);
        process_.waitForReadyRead(int(std::min(kStopCheckMs, deadline.remainingTime())));
    }
}

PdfRenderHelper::Opened PdfRenderHelper::open(const QByteArray &document)
{
    start();
    // Taken after start(), so launching the helper uses up the document's time but not this
    // call's.
    const QDeadlineTimer deadline = callDeadline();
    const qint64 length = document.size();
    write(&length, sizeof length, deadline);
    write(document.constData(), document.size(), deadline);
    pdf_render::OpenAnswer answer;
    read(&answer, sizeof answer, deadline);
    // Checked before the loop, which trusts the count to decide how many sizes to wait for.
    if (answer.sizes < 0 || answer.sizes > pdf_render::kMaxSizes || answer.pageCount < 0)
        fail("it answered nonsense");
    pageCount_ = answer.pageCount;
    sizes_.clear();
    for (int index = 0; index < answer.sizes; ++index) {
        double points[2] = {0, 0};
        read(points, sizeof points, deadline);
        sizes_.append(QSizeF(points[0], points[1]));
    }
    switch (answer.status) {
    case pdf_render::OpenStatus::Ready:
        return Opened::Ready;
    case pdf_render::OpenStatus::Password:
        return Opened::Password;
    case pdf_render::OpenStatus::Damaged:
        return Opened::Damaged;
    }
    // The status arrives as a raw number; one that matches no enumerator falls through the switch
    // to here.
    fail("it answered nonsense");
}

int PdfRenderHelper::pagesAsked()
{
    return pagesAskedSoFar;
}

QImage PdfRenderHelper::render(int index, const QSize &size, bool aliased)
{
    ++pagesAskedSoFar;
    // The fields left out stay 0, and dotPixels at 0 asks for colour pixels rather than dots.
    const pdf_render::RenderRequest request{index, size.width(), size.height(), aliased ? 1 : 0};
    const QDeadlineTimer deadline = callDeadline();
    write(&request, sizeof request, deadline);
    pdf_render::RenderAnswer answer;
    read(&answer, sizeof answer, deadline);
    // No pixels follow such an answer, so the helper stays ready for the next request.
    if (!answer.rendered)
        return {};
    if (answer.width != size.width() || answer.height != size.height())
        fail("it answered another size");
    QImage page(size, QImage::Format_ARGB32_Premultiplied);
    if (page.isNull())
        fail("the page takes too much memory");
    for (int y = 0; y < page.height(); ++y)
        read(page.scanLine(y), qint64(page.width()) * 4, deadline);
    return page;
}

QImage PdfRenderHelper::renderDots(int index, const QRect &place, const QSize &canvas,
                                   int dotPixels)
{
    ++pagesAskedSoFar;
    pdf_render::RenderRequest request{index, place.width(), place.height(), 1};
    request.dotPixels = dotPixels;
    request.canvasWidth = canvas.width();
    request.canvasHeight = canvas.height();
    request.x = place.x();
    request.y = place.y();
    const QDeadlineTimer deadline = callDeadline();
    write(&request, sizeof request, deadline);
    pdf_render::RenderAnswer answer;
    read(&answer, sizeof answer, deadline);
    if (!answer.rendered)
        return {};
    // A canvas of 830 × 1200 with dotPixels 2 must come back as 415 × 600.
    const QSize dots = canvas / dotPixels;
    if (answer.width != dots.width() || answer.height != dots.height())
        fail("it answered another size");
    QImage page(dots, QImage::Format_Grayscale8);
    if (page.isNull())
        fail("the page takes too much memory");
    // QImage pads each line to a multiple of four bytes, 416 for 415 dots, while the helper sends
    // none of that padding; hence one read per line.
    for (int y = 0; y < page.height(); ++y)
        read(page.scanLine(y), page.width(), deadline);
    return page;
}

} // namespace pdf_pages
