// SPDX-License-Identifier: Apache-2.0
// PDF printing through the real printer library and its virtual printer: a
// page range gives one job per page whose dots, read back with
// zarvo-decode, are the page pictures (up to a dot at their edges: pages
// are rendered again at the printer's resolution), and hairlines survive
// the threshold; cancelling, pages too large for the model, no model and a
// bad range send nothing they should not; a page that does not print stops
// the job with one toast naming it. The screen's printing dialog cancels
// with its button.

#include "ClosedPrinter.h"
#include "documents/DImageProvider.h"
#include "documents/PdfProvider.h"
#include "documents/PdfRenderHelper.h"
#include "documents/PdfViewScreen.h"
#include "documents/RotateImageBytes.h"
#include "printer_bridge/FutureWaiting.h"
#include "printer_bridge/sdk_variable.h"
#include "shell/AppStateRegistry.h"
#include "shell/DLoaders.h"
#include "shell/LanguageProvider.h"
#include "shell/ProgressDialog.h"
#include "shell/Providers.h"
#include "shell/Theme.h"
#include "shell/ToastOverlay.h"
#include "support/ExpectedDots.h"
#include "support/PrintSettingsReset.h"
#include "support/TestPdfs.h"
#include "support/VirtualPrinterJobs.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kHeadWidthDots = 800;
constexpr std::chrono::seconds kWait{60};

// Dots that differ from the expected ones away from any edge of the
// expected picture: a fresh rendering may move an edge by a dot, nothing
// more.
int differingOffEdges(const QImage &actual, const QImage &expected)
{
    if (actual.size() != expected.size())
        return expected.width() * expected.height();
    int differing = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            if (qGray(actual.pixel(x, y)) == qGray(expected.pixel(x, y)))
                continue;
            bool edge = false;
            for (int dy = -1; dy <= 1 && !edge; ++dy)
                for (int dx = -1; dx <= 1 && !edge; ++dx) {
                    const QPoint near(x + dx, y + dy);
                    edge = expected.rect().contains(near) &&
                           qGray(expected.pixel(near)) != qGray(expected.pixel(x, y));
                }
            differing += !edge;
        }
    return differing;
}

// A label-sized page (142 × 85 points, 50 × 30 mm) with a grid of 0.25 point
// lines, thinner than a dot, at the given places in points.
bool writeHairlinePdf(const QString &path, const QList<double> &columns, const QList<double> &rows)
{
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(
        QPageSize(QSizeF(142, 85), QPageSize::Point, QString(), QPageSize::ExactMatch));
    QPainter painter(&writer);
    painter.setPen(QPen(Qt::black, 0.25));
    for (double x : columns)
        painter.drawLine(QPointF(x, 5), QPointF(x, 80));
    for (double y : rows)
        painter.drawLine(QPointF(5, y), QPointF(137, y));
    return painter.end();
}

SelectPrintModel modelOfSize(int widthMm, int heightMm)
{
    SelectPrintModel model;
    model.modelNo = QStringLiteral("Test");
    model.maxWidth = widthMm;
    model.maxHight = heightMm;
    return model;
}

} // namespace

class PdfPrintTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase()
    {
        QVERIFY(jobFolder_.isValid() && folder_.isValid());
        qputenv("ZARVO_VIRTUAL_PRINTER", QFile::encodeName(jobFolder_.path()));
        qunsetenv("ZARVO_VIRTUAL_PRINTER_PID");
        QStandardPaths::setTestModeEnabled(true);
        resetPrintSettings();
        isDocumentPrint = true;
        sdk_variable::printerListText();
        sdk_variable::setPrinter(0, kHeadWidthDots);
        DImageProvider::setPrintDelay(std::chrono::milliseconds(0));
        DLoaders::setToastDuration(std::chrono::milliseconds(50));
    }

    void init()
    {
        jobs_.clear();
        DImageProvider::setPrintDelay(std::chrono::milliseconds(0));
    }

    void aRangePrintsItsPagesInOrder_data()
    {
        QTest::addColumn<int>("rotation");
        QTest::newRow("as they are") << 0;
        QTest::newRow("turned a quarter") << 90;
        QTest::newRow("upside down") << 180;
    }
    void aRangePrintsItsPagesInOrder()
    {
        QFETCH(int, rotation);
        PdfProvider provider;
        provider.setSelectedModelSource([] { return modelOfSize(104, 150); });
        QVERIFY(load(provider, QList<QSizeF>(4, QSizeF(200, 300))));
        while (provider.rotation() != rotation)
            provider.rotationFunction();
        // A small page keeps the jobs quick: 30 mm wide on every page.
        provider.widthField().setText(QStringLiteral("30"));
        provider.onUserInputWidthChanged(QStringLiteral("30"), 0);
        provider.startPageField().setText(QStringLiteral("2"));
        provider.endPageField().setText(QStringLiteral("4"));

        QFuture<PdfPrintOutcome> printed = provider.createBitmapImages();
        QVERIFY(waitUntilFinished(printed, kWait));
        QCOMPARE(printed.result().handedOver, 3);
        QVERIFY(QTest::qWaitFor([this] { return jobs_.files().size() == 3; }, 60000));
        for (int job = 0; job < 3; ++job) {
            const int page = job + 1;
            const PdfProvider::PageSize size = provider.sizeInForce(page);
            const int width = int(size.width) * 8;
            const int height = int(size.height) * 8;
            const QImage picture = decodeUprightImage(provider.pageImage(page))
                                       .transformed(QTransform().rotate(rotation));
            const auto decoded = VirtualPrinterJobs::decode(jobs_.files()[job]);
            QCOMPARE(decoded.rows, height);
            QCOMPARE(differingOffEdges(decoded.dots, expectedDots(picture, width, height)), 0);
        }
    }

    // Opened for printing alone, a long document prints one page of it
    // without any other page being rendered: the render helper is asked for
    // that page only, and it prints as it does from the screen.
    void onePageOfALongDocumentRendersThatPageAlone()
    {
        const QString path = folder_.filePath(QStringLiteral("hundred.pdf"));
        QVERIFY(writeTestPdf(path, QList<QSizeF>(100, QSizeF(200, 300))));
        QList<VirtualPrinterJobs::Decoded> printed;
        for (const auto pictures :
             {PdfProvider::PagePictures::None, PdfProvider::PagePictures::All}) {
            jobs_.clear();
            const int askedBefore = pdf_pages::PdfRenderHelper::pagesAsked();
            const int startedBefore = pdf_pages::PdfRenderHelper::helpersStarted();
            PdfProvider provider;
            provider.setSelectedModelSource([] { return modelOfSize(104, 150); });
            provider.loadPdf(path, pictures);
            QVERIFY(QTest::qWaitFor([&] { return !provider.isRendering(); }, 60000));
            QCOMPARE(provider.pageCount(), 100);
            provider.onUserInputWidthChanged(QStringLiteral("30"), 2);
            provider.startPageField().setText(QStringLiteral("3"));
            provider.endPageField().setText(QStringLiteral("3"));
            QFuture<PdfPrintOutcome> outcome = provider.createBitmapImages();
            QVERIFY(waitUntilFinished(outcome, kWait));
            QCOMPARE(outcome.result().handedOver, 1);
            QVERIFY(QTest::qWaitFor([this] { return jobs_.files().size() == 1; }, 60000));
            printed.append(VirtualPrinterJobs::decode(jobs_.files().first()));
            if (pictures == PdfProvider::PagePictures::None) {
                QCOMPARE(pdf_pages::PdfRenderHelper::pagesAsked() - askedBefore, 1);
                // The helper that counted the pages printed them.
                QCOMPARE(pdf_pages::PdfRenderHelper::helpersStarted() - startedBefore, 1);
                for (int page = 0; page < 100; ++page)
                    QVERIFY(provider.pageImage(page).isEmpty());
            }
        }
        QCOMPARE(printed[0].rows, 45 * 8);
        QCOMPARE(printed[0].rows, printed[1].rows);
        QCOMPARE(printed[0].dots, printed[1].dots);
    }

    // Table borders of 0.25 point (0.7 dot) print as unbroken lines of at
    // least one dot, as the preview shows them.
    void hairlinesPrint()
    {
        const QList<double> columns{20.4, 60.1, 100.8, 130.5};
        const QList<double> rows{10.3, 30.7, 50.2, 70.6};
        const QString path = folder_.filePath(QStringLiteral("hairlines.pdf"));
        QVERIFY(writeHairlinePdf(path, columns, rows));
        PdfProvider provider;
        provider.setSelectedModelSource([] { return modelOfSize(104, 150); });
        provider.loadPdf(path);
        QVERIFY(QTest::qWaitFor([&] { return !provider.isRendering(); }, 60000));
        QCOMPARE(provider.widthField().text(), QStringLiteral("50")); // its own size
        QFuture<PdfPrintOutcome> printed = provider.createBitmapImages();
        QVERIFY(waitUntilFinished(printed, kWait));
        QCOMPARE(printed.result().handedOver, 1);
        QVERIFY(QTest::qWaitFor([this] { return jobs_.files().size() == 1; }, 60000));
        const auto decoded = VirtualPrinterJobs::decode(jobs_.files().first());
        QCOMPARE(decoded.rows, 240);
        constexpr int kWidthDots = 400;
        constexpr double kDotsPerPoint = kWidthDots / 142.0;
        const int margin = (kHeadWidthDots - kWidthDots) / 2;
        const auto black = [&](int x, int y) {
            return qGray(decoded.dots.pixel(margin + x, y)) == 0;
        };
        // Along each line, away from its ends and from the crossing lines,
        // every step has a black dot within a dot of the line's place.
        for (double x : columns) {
            const int at = int(x * kDotsPerPoint);
            for (int y = int(8 * kDotsPerPoint); y < int(77 * kDotsPerPoint); ++y)
                QVERIFY2(black(at - 1, y) || black(at, y) || black(at + 1, y),
                         qPrintable(QStringLiteral("column at %1 pt, row %2").arg(x).arg(y)));
        }
        for (double y : rows) {
            const int at = int(y * kDotsPerPoint);
            for (int x = int(8 * kDotsPerPoint); x < int(134 * kDotsPerPoint); ++x)
                QVERIFY2(black(x, at - 1) || black(x, at) || black(x, at + 1),
                         qPrintable(QStringLiteral("row at %1 pt, column %2").arg(y).arg(x)));
        }
        // Lines, not a blackened page: each line at most three dots thick.
        int blackDots = 0;
        for (int y = 0; y < decoded.rows; ++y)
            for (int x = 0; x < kWidthDots; ++x)
                blackDots += black(x, y);
        QVERIFY2(blackDots < 3 * (4 * 240 + 4 * kWidthDots),
                 qPrintable(QString::number(blackDots)));
    }

    // With no printer open the first page fails: the job stops there, and
    // one error toast, in the language in force, names the page.
    void aPageThatDoesNotPrintStopsTheJob_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::newRow("English") << LanguageProvider::english
                                 << "Page 2 was not printed: No printer is open";
        QTest::newRow("Chinese") << LanguageProvider::chinese << "第 2 页未打印：未打开打印机";
    }
    void aPageThatDoesNotPrintStopsTheJob()
    {
        QFETCH(QString, language);
        DLoaders::setToastDuration(std::chrono::minutes(1));
        AppStateRegistry registry;
        Providers::languageProvider().changeLocale(language);
        auto &provider = registry.get<PdfProvider>();
        provider.setSelectedModelSource([] { return modelOfSize(104, 150); });
        const QString path = folder_.filePath(QStringLiteral("no-printer.pdf"));
        QVERIFY(writeTestPdf(path, QList<QSizeF>(4, QSizeF(85, 85))));
        QWidget window;
        window.resize(1280, 900);
        auto *screen = new PdfViewScreen(path, &window);
        screen->resize(window.size());
        window.show();
        QVERIFY(QTest::qWaitFor(
            [&] { return provider.pageCount() == 4 && !provider.isRendering(); }, 60000));
        provider.startPageField().setText(QStringLiteral("2"));
        {
            ClosedPrinter closed(kHeadWidthDots);
            screen->createBitmapImages();
            QVERIFY(QTest::qWaitFor([&] { return !provider.isPrinting(); }, 60000));
            // Prints go out in the order they were started: once this one
            // is done, so is every page the job handed over.
            PrinterSdkProvider last;
            QVERIFY(waitUntilFinished(last.printToSdk(provider.pageImage(0), 1, 1), kWait));
        }
        Providers::languageProvider().changeLocale(LanguageProvider::english);
        DLoaders::setToastDuration(std::chrono::milliseconds(50));
        const QList<ToastEntry *> toasts = window.findChildren<ToastEntry *>();
        QCOMPARE(toasts.size(), 1);
        QTEST(toasts[0]->title(), "title");
        QCOMPARE(toasts[0]->backgroundColor(), Theme::error);
        QVERIFY(!screen->printingDialog() || !screen->printingDialog()->isVisible());
        QCOMPARE(jobs_.files().size(), 0);
    }

    void cancelDuringTheWaitPrintsNothing()
    {
        DImageProvider::setPrintDelay(std::chrono::milliseconds(300));
        PdfProvider provider;
        provider.setSelectedModelSource([] { return modelOfSize(104, 150); });
        QVERIFY(load(provider, QList<QSizeF>(2, QSizeF(200, 300))));
        QFuture<PdfPrintOutcome> printed = provider.createBitmapImages();
        QVERIFY(provider.isPrinting());
        provider.cancelPrinting();
        QTest::ignoreMessage(QtDebugMsg, "Printing cancelled");
        QVERIFY(waitUntilFinished(printed, kWait));
        QVERIFY(printed.result().cancelled);
        QCOMPARE(printed.result().handedOver, 0);
        QTest::qWait(200);
        QCOMPARE(jobs_.files().size(), 0);
    }

    // Five pages, the third wider than the model allows: four are printed
    // and the warning comes once.
    void aPageTooLargeForTheModelIsSkipped()
    {
        PdfProvider provider;
        provider.setSelectedModelSource([] { return modelOfSize(50, 150); });
        QVERIFY(load(provider, QList<QSizeF>(5, QSizeF(200, 300))));
        provider.onUserInputWidthChanged(QStringLiteral("20"), 0); // every page 20 mm
        provider.setAspectRatio(false);
        provider.setCurrentPage(3);
        provider.onUserInputWidthChanged(QStringLiteral("60"), 2);
        provider.startPageField().setText(QStringLiteral("1"));
        QSignalSpy exceeded(&provider, &PdfProvider::modelSizeExceeded);
        QFuture<PdfPrintOutcome> printed = provider.createBitmapImages();
        QVERIFY(waitUntilFinished(printed, kWait));
        QCOMPARE(printed.result().handedOver, 4);
        QCOMPARE(printed.result().skippedTooLarge, 1);
        QCOMPARE(exceeded.size(), 1);
        QVERIFY(QTest::qWaitFor([this] { return jobs_.files().size() == 4; }, 60000));
        QTest::qWait(200);
        QCOMPARE(jobs_.files().size(), 4);
    }

    void refusedJobsSendNothing_data()
    {
        QTest::addColumn<bool>("model");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("kind");
        using Kind = PdfPrintError::Kind;
        QTest::newRow("no model selected") << false << "1"
                                           << "2" << int(Kind::NoModel);
        QTest::newRow("end beyond the document") << true << "1"
                                                 << "9" << int(Kind::InvalidRange);
        QTest::newRow("start below 1") << true << "0"
                                       << "2" << int(Kind::InvalidRange);
        QTest::newRow("start after end") << true << "2"
                                         << "1" << int(Kind::InvalidRange);
    }
    void refusedJobsSendNothing()
    {
        QFETCH(bool, model);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, kind);
        PdfProvider provider;
        provider.setSelectedModelSource(
            [model] { return model ? modelOfSize(104, 150) : SelectPrintModel(); });
        QVERIFY(load(provider, QList<QSizeF>(2, QSizeF(200, 300))));
        provider.startPageField().setText(start);
        provider.endPageField().setText(end);
        QFuture<PdfPrintOutcome> printed = provider.createBitmapImages();
        QVERIFY(waitUntilFinished(printed, kWait));
        try {
            printed.waitForFinished();
            QFAIL("the print should have been refused");
        } catch (const PdfPrintError &error) {
            QCOMPARE(int(error.kind()), kind);
        }
        QVERIFY(!provider.isPrinting());
        QTest::qWait(200);
        QCOMPARE(jobs_.files().size(), 0);
    }

    // The screen's printing dialog: its cancel button closes it and nothing
    // is printed.
    void theCancelButtonStopsTheJob()
    {
        AppStateRegistry registry;
        DImageProvider::setPrintDelay(std::chrono::milliseconds(500));
        auto &provider = registry.get<PdfProvider>();
        provider.setSelectedModelSource([] { return modelOfSize(104, 150); });
        const QString path = folder_.filePath(QStringLiteral("screen.pdf"));
        QVERIFY(writeTestPdf(path, QList<QSizeF>(2, QSizeF(200, 300))));
        PdfViewScreen screen(path);
        screen.resize(1280, 900);
        screen.show();
        QVERIFY(QTest::qWaitFor(
            [&] { return provider.pageCount() == 2 && !provider.isRendering(); }, 60000));
        screen.createBitmapImages();
        ProgressDialog *dialog = screen.printingDialog();
        QVERIFY(dialog && dialog->button());
        QVERIFY(provider.isPrinting());
        QTest::ignoreMessage(QtDebugMsg, "Printing cancelled");
        dialog->button()->click();
        QVERIFY(QTest::qWaitFor([&] { return !provider.isPrinting(); }, 60000));
        QVERIFY(!screen.printingDialog() || !screen.printingDialog()->isVisible());
        QTest::qWait(200);
        QCOMPARE(jobs_.files().size(), 0);
    }

  private:
    bool load(PdfProvider &provider, const QList<QSizeF> &pages)
    {
        const QString path = folder_.filePath(QStringLiteral("document-%1.pdf").arg(++written_));
        if (!writeTestPdf(path, pages))
            return false;
        provider.loadPdf(path);
        return QTest::qWaitFor([&] { return !provider.isRendering(); }, 60000) &&
               provider.pageCount() == pages.size();
    }

    QTemporaryDir jobFolder_;
    QTemporaryDir folder_;
    VirtualPrinterJobs jobs_{jobFolder_.path()};
    int written_ = 0;
};

QTEST_MAIN(PdfPrintTest)
#include "PdfPrintTest.moc"
