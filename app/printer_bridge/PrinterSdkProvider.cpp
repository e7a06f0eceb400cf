// SPDX-License-Identifier: Apache-2.0
#include "printer_bridge/PrinterSdkProvider.h"

#include "printer_bridge/DecimalText.h"
#include "printer_bridge/GreyPage.h"
#include "printer_bridge/PrintGeometry.h"
#include "printer_bridge/PrintStatus.h"
#include "printer_bridge/PrinterThread.h"
#include "printer_bridge/TextFieldController.h"
#include "printer_bridge/sdk_variable.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <memory>

// Carries a picture or a finished grey page to the printer library and keeps the print settings
// that go with it. A page is first made on a single decoding worker, then a watcher on the
// application's thread reads the settings in force, and the copies are sent from the printer
// thread; the returned future reports the end or the first error. The settings are globals in two
// sets, and one flag picks the set for reads and writes alike. The setters and button handlers
// notify after a change so that views can read the new values.
bool isDocumentPrint = false;
int lPrinterSpeed = 1, dPrinterSpeed = 1;
int lPrinterDensity = 2, dPrinterDensity = 2;
int lPrinterContrast = 128, dPrinterContrast = 128;
int lPrinterCopyCount = 1, dPrinterCopyCount = 2;

namespace {
// Returns a reference, so the same choice serves the getters and the assignments in the setters.
// The flag is read at each call, so a reference kept across setDocumentPrint would still point
// into the old set.
template <typename T> T &inForce(T &labelValue, T &documentValue)
{
    return isDocumentPrint ? documentValue : labelValue;
}

// One worker: pictures are decoded in the order their jobs were started, so
// the pages of a document come out of the printer in order.
QThreadPool &rasterWorker()
{
    static QThreadPool pool;
    // A static initialiser runs once, so the limit is in place before the pool is first handed
    // out.
    static const bool oneThread = [] {
        pool.setMaxThreadCount(1);
        return true;
    }();
    Q_UNUSED(oneThread);
    return pool;
}
} // namespace

qint64 copiesFromText(const QString &text)
{
    return parseDecimal(text).value_or(1);
}

QFuture<void> PrinterSdkProvider::printToSdk(const QByteArray &imageBytes, qint64 widthMm,
                                             qint64 heightMm)
{
    const int widthDots = static_cast<int>(print_geometry::pageWidth({widthMm}).value);
    const int heightDots = static_cast<int>(print_geometry::pageHeight({heightMm}).value);
    // Mind the argument order: resizeDataToPixels takes width first, printPixels takes height
    // first. Both are plain ints, so the compiler would not notice a swap.
    return printPixels(resizeDataToPixels(imageBytes, widthDots, heightDots), heightDots,
                       widthDots);
}

namespace {

// A copy of the settings taken for one job, so that moving a slider while the printer thread is
// working cannot change copies still to be sent.
struct SettingsInForce {
    int speed = 0;
    int density = 0;
    int contrast = 0;
    qint64 copies = 1;
};

// The library's raster of a page, made afresh for each copy so that nothing
// the library does to one copy can change the next.
std::unique_ptr<int32_t[]> libraryRaster(const PixelList &pixels, size_t values)
{
    // Checked before copying, because std::copy goes by the length of the list and would write
    // past the end of the raster if the list were longer.
    if (pixels.size() != values)
        throw std::invalid_argument("The pixel list does not match the page size");
    auto raster = std::make_unique<int32_t[]>(values);
    std::copy(pixels.begin(), pixels.end(), raster.get());
    return raster;
}

std::unique_ptr<int32_t[]> libraryRaster(const QImage &grey, size_t values)
{
    // Each dot takes three values in the raster. The sides are widened to size_t before
    // multiplying, so the product is not computed in int.
    if (size_t(grey.width()) * size_t(grey.height()) * 3 != values)
        throw std::invalid_argument("The grey page does not match the page size");
    auto raster = std::make_unique<int32_t[]>(values);
    grey_page::fillLibraryRaster(grey, raster.get());
    return raster;
}

// One copy; throws PrintStatusError when the library did not print it.
template <typename Page>
void sendCopy(const Page &page, int heightDots, int widthDots, const SettingsInForce &settings)
{
    // Negative sides become 0 first, since converting them straight to size_t would give a huge
    // size. A page of 320 × 240 dots needs 320 × 240 × 3 = 230400 values.
    const auto values = static_cast<size_t>(std::max(heightDots, 0)) *
                        static_cast<size_t>(std::max(widthDots, 0)) * 3;
    const std::unique_ptr<int32_t[]> raster = libraryRaster(page, values);
    const int status = sdk_variable::sendByteList(
        raster.get(), heightDots, widthDots, settings.speed, settings.density, settings.contrast);
    // Throwing leaves the copy loop in printPage, so the remaining copies are not sent.
    if (status != 0)
        throw PrintStatusError(status);
}

// A watcher owned by the application takes the finished page and the
// settings on the application's thread, in the order the pages were made,
// and hands the copies to the printer thread in that order.
template <typename Page> QFuture<void> printPage(QFuture<Page> made, int heightDots, int widthDots)
{
    // Shared because QPromise cannot be copied and both the watcher's handler and the printer
    // thread's task need it. It also keeps the promise alive after this function has returned.
    auto printed = std::make_shared<QPromise<void>>();
    printed->start();
    // A QObject must be created in its parent's thread, so printPage has to be called on the
    // application's thread. With the application as parent, the watcher does not depend on the
    // provider or dialog that started the print.
    auto *watcher = new QFutureWatcher<Page>(QCoreApplication::instance());
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [watcher, printed, widthDots, heightDots] {
                         // Deletion waits for the event loop, so the watcher can still be used in
                         // the rest of this handler.
                         watcher->deleteLater();
                         Page page;
                         try {
                             // takeResult rethrows an error stored while the page was made; the
                             // catch passes it on to the caller's future and nothing is sent.
                             page = watcher->future().takeResult();
                         } catch (...) {
                             printed->setException(std::current_exception());
                             printed->finish();
                             return;
                         }
                         // Read only now, when the page is ready, so changes made while it was
                         // being decoded still count. This must stay outside the printer task,
                         // because the globals and the text controller are used without locks.
                         const SettingsInForce settings{
                             PrinterSdkProvider::printerSpeed(), PrinterSdkProvider::printDensity(),
                             PrinterSdkProvider::printerContrast(),
                             copiesFromText(PrinterSdkProvider::copiesController().text())};
                         printer_thread::pool().start(
                             [printed, page = std::move(page), heightDots, widthDots, settings] {
                                 try {
                                     // With 0 copies or fewer the body never runs, and the future
                                     // finishes without an error.
                                     for (qint64 copy = 0; copy < settings.copies; ++copy)
                                         sendCopy(page, heightDots, widthDots, settings);
                                 } catch (...) {
                                     printed->setException(std::current_exception());
                                 }
                                 // Reached after success and after failure alike; without it,
                                 // whoever waits on the future would wait on.
                                 printed->finish();
                             });
                     });
    // Set only after the handler is connected, so that the finished signal of an already completed
    // future is not missed.
    watcher->setFuture(std::move(made));
    return printed->future();
}

} // namespace

QFuture<void> PrinterSdkProvider::printPixels(QFuture<PixelList> pixels, int heightDots,
                                              int widthDots)
{
    return printPage(std::move(pixels), heightDots, widthDots);
}

QFuture<void> PrinterSdkProvider::printGreyPage(const QImage &page)
{
    // Refused before anything is queued, so the caller gets a future that has already failed.
    if (page.format() != QImage::Format_Grayscale8 || page.isNull())
        return QtFuture::makeExceptionalFuture(
            std::make_exception_ptr(std::invalid_argument("The page is not 8-bit grey")));
    // Through the decoding worker, so that the page keeps its place among
    // the pictures started before it.
    QFuture<QImage> queued = QtConcurrent::run(&rasterWorker(), [page] { return page; });
    return printPage(std::move(queued), page.height(), page.width());
}

QFuture<PixelList> PrinterSdkProvider::resizeDataToPixels(const QByteArray &imageBytes,
                                                          int widthDots, int heightDots)
{
    // The lambda copies the bytes and sizes and uses no member, so the decoding may outlive this
    // provider.
    return QtConcurrent::run(&rasterWorker(), [=](QPromise<PixelList> &promise) {
        try {
            promise.addResult(print_raster::pagePixels(imageBytes, widthDots, heightDots));
        } catch (...) {
            promise.setException(std::current_exception());
        }
    });
}

void PrinterSdkProvider::setPrinterSpeed(int level)
{
    inForce(lPrinterSpeed, dPrinterSpeed) = level;
    notifyListeners();
}

void PrinterSdkProvider::setPrintDensity(int density)
{
    inForce(lPrinterDensity, dPrinterDensity) = density;
    notifyListeners();
}

void PrinterSdkProvider::setPrinterContrastValue(int contrast)
{
    inForce(lPrinterContrast, dPrinterContrast) = contrast;
    notifyListeners();
}

void PrinterSdkProvider::setDocumentPrint(bool documentPrint)
{
    // Nothing is copied between the sets; each keeps its values until it is chosen again.
    isDocumentPrint = documentPrint;
    notifyListeners();
}

int PrinterSdkProvider::printerSpeed()
{
    return inForce(lPrinterSpeed, dPrinterSpeed);
}
int PrinterSdkProvider::printDensity()
{
    return inForce(lPrinterDensity, dPrinterDensity);
}
int PrinterSdkProvider::printerContrast()
{
    return inForce(lPrinterContrast, dPrinterContrast);
}
int PrinterSdkProvider::copyCount()
{
    return inForce(lPrinterCopyCount, dPrinterCopyCount);
}

TextFieldController &PrinterSdkProvider::copiesController()
{
    return isDocumentPrint ? sdk_variable::dPrinterCopy() : sdk_variable::lPrinterCopy();
}

int &PrinterSdkProvider::copyCountInForce()
{
    return inForce(lPrinterCopyCount, dPrinterCopyCount);
}

// Writes the number and the text together, since the buttons count from the number while printing
// reads the text. It is static and cannot notify, so its callers do that.
void PrinterSdkProvider::setCopyCount(int count)
{
    copyCountInForce() = count;
    copiesController().setText(QString::number(count));
}

void PrinterSdkProvider::decreaseCopies()
{
    // The minus button stops at 1; at that limit it changes nothing but still notifies.
    if (copyCount() > 1)
        setCopyCount(copyCount() - 1);
    notifyListeners();
}

void PrinterSdkProvider::increaseCopies()
{
    setCopyCount(copyCount() + 1);
    notifyListeners();
}

void PrinterSdkProvider::copiesTextEdited(const QString &text)
{
    // The text is stored as typed, even when it is no number.
    copiesController().setText(text);
    const auto count = parseDecimal(text);
    // A text that is no number, or one too big for int, leaves the last count alone. If the count
    // was 5, a following press of plus gives 6 and replaces the text.
    if (count && *count >= INT_MIN && *count <= INT_MAX)
        copyCountInForce() = int(*count);
    notifyListeners();
}

void PrinterSdkProvider::decreaseSpeed()
{
    // setPrinterSpeed notifies by itself, so the else branch keeps it to one notification per
    // press, also at the lower limit.
    if (printerSpeed() > kMinPrinterSpeed)
        setPrinterSpeed(printerSpeed() - 1);
    else
        notifyListeners();
}

void PrinterSdkProvider::increaseSpeed()
{
    // From 5 a press gives 6; at 6 the value stays and listeners are only notified.
    if (printerSpeed() < kMaxPrinterSpeed)
        setPrinterSpeed(printerSpeed() + 1);
    else
        notifyListeners();
}
