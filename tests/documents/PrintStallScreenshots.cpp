// SPDX-License-Identifier: Apache-2.0
// Pictures of printing to a printer that holds its writes, for looking at
// them: run under a display (for example xvfb-run) as
//   print_stall_screenshots <out-dir> <en|zh>
// The virtual printer holds every write for ten seconds and then times out,
// as a printer out of paper or with its cover open does. It writes the PDF
// print screen with its printing dialog while a page waits, the error toast
// of the page that did not print, the label print dialog's progress, the
// image print page opened while a label waits, and that label's error toast.
// It prints how late, at worst, a timer on the interface thread fired while
// the printer waited.
#include "composition/DashboardPages.h"
#include "composition/DashboardScreen.h"
#include "documents/DImageProvider.h"
#include "documents/PdfProvider.h"
#include "documents/PdfViewScreen.h"
#include "printer_bridge/PrintSetupDialog.h"
#include "printer_bridge/PrinterThread.h"
#include "shell/AppStateRegistry.h"
#include "shell/LanguageProvider.h"
#include "shell/NavigationStack.h"
#include "shell/Providers.h"
#include "shell/ScaledUnits.h"
#include "shell/Theme.h"
#include "support/PdfScreenOnStack.h"
#include "support/TestPdfs.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

void settle(int rounds = 5)
{
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(40);
    }
}

// A 50 × 30 mm label at 8 dots per millimetre.
QByteArray labelPicture()
{
    QImage image(400, 240, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 4));
    painter.drawRect(image.rect().adjusted(8, 8, -8, -8));
    painter.setFont(QFont(QStringLiteral("Poppins"), 40));
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("A-1024"));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Fires every 50 ms on the interface thread and keeps its worst lateness.
class LatenessWatch {
  public:
    LatenessWatch()
    {
        clock_.start();
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.elapsed();
            worst_ = std::max(worst_, now - last_ - kIntervalMs);
            last_ = now;
        });
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.start(kIntervalMs);
    }
    qint64 worst() const { return worst_; }
    // Not counting what happened since the last tick (a screenshot taken on
    // purpose).
    void skip() { last_ = clock_.elapsed(); }
    void restart()
    {
        skip();
        worst_ = 0;
    }

  private:
    static constexpr qint64 kIntervalMs = 50;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 worst_ = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir jobs;
    qputenv("ZARVO_VIRTUAL_PRINTER", QFile::encodeName(jobs.path()));
    qunsetenv("ZARVO_VIRTUAL_PRINTER_PID");
    qputenv("ZARVO_VIRTUAL_PRINTER_STALL_MS", "10000");
    QApplication application(argc, argv);
    if (argc != 3) {
        qCritical("usage: print_stall_screenshots <out-dir> <en|zh>");
        return 2;
    }
    QStandardPaths::setTestModeEnabled(true);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString language = QString::fromLatin1(argv[2]);

    AppStateRegistry registry;
    Theme::install(application);
    Providers::languageProvider().changeLocale(language);
    printer_thread::attachedPrinters().waitForFinished();
    if (printer_thread::selectPrinter(0, 640).result() != 0)
        return 1;

    QMainWindow window;
    ScaledUnits::instance().track(&window);
    auto *dashboard = new DashboardScreen;
    window.setCentralWidget(dashboard);
    window.resize(1440, 900);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    LatenessWatch lateness;
    const auto grab = [&out, &language, &window, &lateness](const char *name) {
        window.screen()->grabWindow(0).save(
            out.filePath(QStringLiteral("%1-%2.png").arg(QLatin1String(name), language)));
        lateness.skip();
    };

    // A PDF page that waits on the printer, then fails.
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("report.pdf"));
    writeTestPdf(pdf, {kA4Points, kA4Points});
    dashboard->choose(int(DashboardPage::DocumentPrint));
    PdfViewScreen *pdfScreen = pdfScreenOnStack(*dashboard->navigationStack(), pdf, 2);
    if (!pdfScreen)
        return 1;
    PdfProvider &pages = AppStateRegistry::current().get<PdfProvider>();
    // The toasts of the start (no catalogue service here) go first.
    QTest::qWait(3200);
    const qint64 worstBefore = lateness.worst();
    lateness.restart();
    DImageProvider::setPrintDelay(std::chrono::milliseconds(0));
    pdfScreen->createBitmapImages();
    QTest::qWait(2000);
    grab("stalled-pdf-printing");
    if (!QTest::qWaitFor([&pages] { return !pages.isPrinting(); }, 30000))
        return 1;
    settle();
    grab("stalled-pdf-failed");
    QTest::qWait(3200);

    // A label: the print dialog's progress, the templates page while the
    // label waits on the printer, then the label's failure.
    dashboard->navigationStack()->pop();
    dashboard->choose(int(DashboardPage::NewLabel));
    QTest::qWait(3200);
    PrintSetupDialog::setPrintDelay(std::chrono::milliseconds(1500));
    auto *dialog = new PrintSetupDialog(labelPicture(), 50, 30, &window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    settle();
    dialog->findChild<QPushButton *>(QStringLiteral("printButton"))->click();
    QTest::qWait(500);
    grab("stalled-label-progress");
    QTest::qWait(2000);
    dashboard->choose(int(DashboardPage::ImagePrint));
    settle(10);
    grab("another-page-while-label-waits");
    QTest::qWait(9000);
    settle();
    grab("stalled-label-failed");

    std::printf("%s: worst lateness of a 50 ms timer on the interface thread: %lld ms before "
                "printing, %lld ms from then on\n",
                qPrintable(language), static_cast<long long>(worstBefore),
                static_cast<long long>(lateness.worst()));
    return 0;
}
