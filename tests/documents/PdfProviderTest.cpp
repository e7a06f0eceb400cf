// SPDX-License-Identifier: Apache-2.0
// Opening PDFs (page count, the 100-page limit, default sizes, pages of
// other sizes, files that cannot be opened, a huge page) and the page-size
// rules of PDF printing, on generated documents.

#include "documents/PdfProvider.h"
#include "documents/DocumentErrorTexts.h"
#include "documents/RotateImageBytes.h"
#include "shell/AppStateRegistry.h"
#include "support/TestPdfs.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

constexpr int kWait = 60000;

bool waitUntilRendered(PdfProvider &provider)
{
    return QTest::qWaitFor([&] { return !provider.isRendering(); }, kWait);
}

QSize decodedSize(const QByteArray &png)
{
    return decodeUprightImage(png).size();
}

// The render helper's memory cap and deadline while it lives.
struct RenderLimits {
    RenderLimits(const char *mebibytes, const char *milliseconds)
    {
        qputenv("OVRINTA_PDF_RENDER_MEMORY_MB", mebibytes);
        qputenv("OVRINTA_PDF_DEADLINE_MS", milliseconds);
    }
    ~RenderLimits()
    {
        qunsetenv("OVRINTA_PDF_RENDER_MEMORY_MB");
        qunsetenv("OVRINTA_PDF_DEADLINE_MS");
    }
    RenderLimits(const RenderLimits &) = delete;
    RenderLimits &operator=(const RenderLimits &) = delete;
};

// The processes this one has started and not yet reaped.
QStringList childProcesses()
{
    QStringList children;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(tasks.filePath(task + QStringLiteral("/children")));
        if (file.open(QIODevice::ReadOnly))
            children +=
                QString::fromLatin1(file.readAll()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    return children;
}

} // namespace

class PdfProviderTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QVERIFY(folder_.isValid()); }

    void opensAllPagesUpToTheLimit_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("opened");
        QTest::addColumn<int>("warnings");
        QTest::newRow("three pages") << 3 << 3 << 0;
        QTest::newRow("101 pages") << 101 << 100 << 1;
    }
    void opensAllPagesUpToTheLimit()
    {
        QFETCH(int, pages);
        QFETCH(int, opened);
        QFETCH(int, warnings);
        // Small pages keep a long document quick.
        const QString path = pdf(QList<QSizeF>(pages, QSizeF(60, 80)));
        PdfProvider provider;
        QSignalSpy tooMany(&provider, &PdfProvider::tooManyPages);
        QSignalSpy ready(&provider, &PdfProvider::pageReady);
        provider.loadPdf(path);
        QVERIFY(waitUntilRendered(provider));
        QVERIFY(!provider.loadFailure());
        QCOMPARE(provider.documentPageCount(), pages);
        QCOMPARE(provider.pageCount(), opened);
        QCOMPARE(tooMany.size(), warnings);
        QCOMPARE(ready.size(), opened); // pages beyond the limit are not rendered
        QCOMPARE(provider.startPageField().text(), QStringLiteral("1"));
        QCOMPARE(provider.endPageField().text(), QString::number(opened));
        for (int i = 0; i < opened; ++i)
            QCOMPARE(decodedSize(provider.pageImage(i)), QSize(120, 160));
        QVERIFY(provider.pageImage(opened).isEmpty());
    }

    void defaultSizesFollowTheFirstPage_data()
    {
        QTest::addColumn<QSizeF>("points");
        QTest::addColumn<int>("maxWidth"); // of the selected model; 0: none selected
        QTest::addColumn<int>("maxHeight");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::newRow("A4") << kA4Points << 0 << 0 << "104"
                            << "147";
        QTest::newRow("landscape") << QSizeF(842, 595) << 0 << 0 << "104"
                                   << "73";
        QTest::newRow("twice as tall as wide") << QSizeF(300, 600) << 0 << 0 << "75"
                                               << "150";
        QTest::newRow("A4 on an 80 mm model") << kA4Points << 80 << 200 << "80"
                                              << "113";
        QTest::newRow("A4 on a model of short labels") << kA4Points << 80 << 60 << "42"
                                                       << "60";
        QTest::newRow("a label-sized page keeps its size") << QSizeF(142, 85) << 80 << 150 << "50"
                                                           << "30";
        QTest::newRow("a label page wider than the model") << QSizeF(142, 85) << 40 << 150 << "40"
                                                           << "24";
    }
    void defaultSizesFollowTheFirstPage()
    {
        QFETCH(QSizeF, points);
        QFETCH(int, maxWidth);
        QFETCH(int, maxHeight);
        QFETCH(QString, width);
        QFETCH(QString, height);
        PdfProvider provider;
        provider.setSelectedModelSource([maxWidth, maxHeight] {
            SelectPrintModel model;
            if (maxWidth > 0) {
                model.maxWidth = maxWidth;
                model.maxHight = maxHeight;
            }
            return model;
        });
        provider.loadPdf(pdf({points, kA4Points}));
        QVERIFY(waitUntilRendered(provider));
        QCOMPARE(provider.widthField().text(), width);
        QCOMPARE(provider.heightField().text(), height);
        QCOMPARE(provider.renderSize(), (points * 2).toSize());
        // Every page is rendered at the first page's doubled size.
        QCOMPARE(decodedSize(provider.pageImage(1)), (points * 2).toSize());
    }

    // A tall document narrows the default width, and the next document
    // starts from it.
    void aTallDocumentNarrowsTheNextDefault()
    {
        PdfProvider provider;
        provider.loadPdf(pdf({QSizeF(300, 600)}));
        QVERIFY(waitUntilRendered(provider));
        QCOMPARE(provider.pageDefaultWidth(), 75.0);
        provider.loadPdf(pdf({kA4Points}));
        QVERIFY(waitUntilRendered(provider));
        QCOMPARE(provider.widthField().text(), QStringLiteral("75"));
        QCOMPARE(provider.heightField().text(), QString::number(std::lround(75 * 842.0 / 595)));
    }

    // A later page of another shape is fitted, undistorted, into the first
    // page's size on white.
    void aLaterPageOfAnotherShapeKeepsItsShape()
    {
        PdfProvider provider;
        provider.loadPdf(pdf({QSizeF(100, 200), QSizeF(200, 100)}));
        QVERIFY(waitUntilRendered(provider));
        const QImage second = decodeUprightImage(provider.pageImage(1));
        QCOMPARE(second.size(), QSize(200, 400));
        // Above and below the fitted page (200 × 100 px in the middle) is white.
        for (int y : {0, 140, 260, 399})
            QCOMPARE(second.pixel(100, y), qRgb(255, 255, 255));
    }

    // Transparent rendering would print black: the untouched parts of a page
    // are white.
    void pagesAreOnWhite()
    {
        PdfProvider provider;
        provider.loadPdf(pdf({QSizeF(100, 100)}));
        QVERIFY(waitUntilRendered(provider));
        const QImage page = decodeUprightImage(provider.pageImage(0));
        QCOMPARE(page.pixel(page.width() - 1, page.height() - 1), qRgb(255, 255, 255));
        QVERIFY(!page.hasAlphaChannel());
    }

    void filesThatCannotBeOpenedEndTheLoad_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("kind");
        using Kind = pdf_pages::LoadError::Kind;
        QTest::newRow("missing") << "missing" << int(Kind::File);
        QTest::newRow("a directory") << "directory" << int(Kind::File);
        QTest::newRow("not a PDF") << "text" << int(Kind::NotPdf);
        QTest::newRow("damaged") << "damaged" << int(Kind::NotPdf);
        QTest::newRow("password") << "password" << int(Kind::Password);
    }
    void filesThatCannotBeOpenedEndTheLoad()
    {
        QFETCH(QString, file);
        QFETCH(int, kind);
        QString path = folder_.filePath(file + QStringLiteral(".pdf"));
        if (file == QLatin1String("directory")) {
            QVERIFY(QDir(folder_.path()).mkpath(path));
        } else if (file == QLatin1String("text")) {
            write(path, "This is a letter, not a document.\n");
        } else if (file == QLatin1String("damaged")) {
            QFile whole(pdf({kA4Points}));
            QVERIFY(whole.open(QIODevice::ReadOnly));
            // The header survives, the body is overwritten.
            QByteArray bytes = whole.readAll();
            for (qsizetype i = 16; i < bytes.size(); ++i)
                bytes[i] = char('x');
            write(path, bytes);
        } else if (file == QLatin1String("password")) {
            path = QStringLiteral(TEST_DATA_DIR "/password.pdf");
        }
        PdfProvider provider;
        provider.loadPdf(path);
        QVERIFY(waitUntilRendered(provider));
        QVERIFY(!provider.isLoading()); // no endless spinner
        QVERIFY(provider.loadFailure());
        QCOMPARE(int(provider.loadFailure()->kind()), kind);
        QCOMPARE(provider.pageCount(), 0);
        QFuture<PdfPrintOutcome> printed = provider.createBitmapImages();
        QVERIFY_THROWS_EXCEPTION(PdfPrintError, printed.waitForFinished());
    }

    // A few hundred bytes that spin or take all memory end the load with
    // "the PDF cannot be rendered" once the render helper hits its memory
    // cap or deadline (both small here), and the next document opens.
    void hostileDocumentsCannotBeRendered_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("page tree loop") << int(HostilePdf::PageTreeLoop);
        QTest::newRow("fanned-out form") << int(HostilePdf::FannedOutForm);
        QTest::newRow("inflating stream") << int(HostilePdf::InflatingStream);
    }
    void hostileDocumentsCannotBeRendered()
    {
        QFETCH(int, kind);
        const QString path = folder_.filePath(QStringLiteral("hostile.pdf"));
        QVERIFY(writeHostilePdf(path, HostilePdf(kind)));
        PdfProvider provider;
        {
            const RenderLimits limits("384", "5000");
            provider.loadPdf(path);
            QVERIFY(waitUntilRendered(provider));
        }
        QVERIFY(provider.loadFailure());
        QCOMPARE(int(provider.loadFailure()->kind()),
                 int(pdf_pages::LoadError::Kind::CannotRender));
        QVERIFY2(QString::fromUtf8(provider.loadFailure()->what())
                     .endsWith(QLatin1String("the PDF cannot be rendered")),
                 provider.loadFailure()->what());
        {
            const AppStateRegistry registry; // the language of the texts
            QCOMPARE(pdfLoadErrorText(*provider.loadFailure()),
                     QStringLiteral("The PDF cannot be rendered"));
        }

        provider.loadPdf(pdf({QSizeF(100, 200), QSizeF(100, 200)}));
        QVERIFY(waitUntilRendered(provider));
        QVERIFY(!provider.loadFailure());
        QCOMPARE(provider.pageCount(), 2);
        QCOMPARE(decodedSize(provider.pageImage(1)), QSize(200, 400));
    }

    // Closing while the helper spins on a document kills it instead of
    // waiting for the deadline (an hour here).
    void closingDoesNotWaitForAStuckRender()
    {
        const QString path = folder_.filePath(QStringLiteral("loop.pdf"));
        QVERIFY(writeHostilePdf(path, HostilePdf::PageTreeLoop));
        const RenderLimits limits("384", "3600000");
        auto provider = std::make_unique<PdfProvider>();
        provider->loadPdf(path);
        QVERIFY(QTest::qWaitFor([] { return !childProcesses().isEmpty(); }, kWait));
        QElapsedTimer closing;
        closing.start();
        provider.reset();
        QVERIFY(closing.elapsed() < kWait);
        QCOMPARE(childProcesses(), QStringList());
    }

    // A tiny file with a page of 200 inches renders within the pixel bound.
    void aHugePageIsBounded()
    {
        PdfProvider provider;
        provider.loadPdf(pdf({QSizeF(14400, 7200)}));
        QVERIFY(waitUntilRendered(provider));
        QVERIFY(!provider.loadFailure());
        QCOMPARE(provider.renderSize(), QSize(4096, 2048));
        QCOMPARE(decodedSize(provider.pageImage(0)), QSize(4096, 2048));
        QCOMPARE(provider.widthField().text(), QStringLiteral("104"));
        QCOMPARE(provider.heightField().text(), QStringLiteral("52"));
    }

    // Size edits with the lock on: every page of the range that is not
    // cropped gets the size; with the lock off only the page on view.
    void sizeEdits_data()
    {
        QTest::addColumn<bool>("lock");
        QTest::addColumn<int>("rotation");
        QTest::addColumn<QString>("edit"); // "width" or "height"
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("range");
        // Sizes in force afterwards of pages 1 to 4 (the page on view is 2).
        QTest::addColumn<QList<QSizeF>>("sizes");
        QTest::addColumn<QString>("fields");
        QTest::newRow("lock on, width 80, range 2-3")
            << true << 0 << "width" << 80 << "2-3"
            << QList<QSizeF>{{100, 150}, {80, 120}, {80, 120}, {100, 150}} << "80x120";
        QTest::newRow("lock on, width 120 is capped")
            << true << 0 << "width" << 120 << "1-4"
            << QList<QSizeF>{{104, 150}, {104, 150}, {104, 150}, {104, 150}} << "104x150";
        QTest::newRow("lock on, height 60, range 1-2")
            << true << 0 << "height" << 60 << "1-2"
            << QList<QSizeF>{{40, 60}, {40, 60}, {100, 150}, {100, 150}} << "40x60";
        QTest::newRow("lock off, width 50")
            << false << 0 << "width" << 50 << "1-4"
            << QList<QSizeF>{{100, 150}, {50, 150}, {100, 150}, {100, 150}} << "50x150";
        QTest::newRow("lock off, height 70")
            << false << 0 << "height" << 70 << "1-4"
            << QList<QSizeF>{{100, 150}, {100, 70}, {100, 150}, {100, 150}} << "100x70";
        // Turned a quarter: r = 2/3, printed height = width × r.
        QTest::newRow("turned, lock on, width 60, range 1-2")
            << true << 90 << "width" << 60 << "1-2"
            << QList<QSizeF>{{60, 40}, {60, 40}, {100, 66.6667}, {100, 66.6667}} << "60x40";
        QTest::newRow("turned, lock on, height 200 is capped")
            << true << 90 << "height" << 200 << "2-2"
            << QList<QSizeF>{{100, 66.6667}, {100, 66.6667}, {100, 66.6667}, {100, 66.6667}}
            << "100x67";
        QTest::newRow("turned, lock off, width 30")
            << false << 90 << "width" << 30 << "1-4"
            << QList<QSizeF>{{100, 66.6667}, {30, 66.6667}, {100, 66.6667}, {100, 66.6667}}
            << "30x67";
    }
    void sizeEdits()
    {
        QFETCH(bool, lock);
        QFETCH(int, rotation);
        QFETCH(QString, edit);
        QFETCH(int, value);
        QFETCH(QString, range);
        QFETCH(QList<QSizeF>, sizes);
        QFETCH(QString, fields);
        // Pages 2:3, so the defaults are 100 × 150.
        PdfProvider provider;
        // Larger than any model takes as it is: the pages start at 100 × 150.
        provider.loadPdf(pdf(QList<QSizeF>(4, QSizeF(400, 600))));
        QVERIFY(waitUntilRendered(provider));
        while (provider.rotation() != rotation)
            provider.rotationFunction();
        provider.setAspectRatio(lock);
        provider.nextPage(); // page 2 on view; the start follows it
        const QStringList ends = range.split(QLatin1Char('-'));
        provider.startPageField().setText(ends[0]);
        provider.endPageField().setText(ends[1]);
        // As the user types it: the field first, then the handler.
        if (edit == QLatin1String("width")) {
            provider.widthField().setText(QString::number(value));
            provider.onUserInputWidthChanged(QString::number(value), 1);
        } else {
            provider.heightField().setText(QString::number(value));
            provider.onUserInputHeightChanged(QString::number(value), 1);
        }
        QCOMPARE(provider.widthField().text() + QLatin1Char('x') + provider.heightField().text(),
                 fields);
        for (int page = 0; page < 4; ++page) {
            const PdfProvider::PageSize size = provider.sizeInForce(page);
            QVERIFY2(std::abs(size.width - sizes[page].width()) < 1e-3 &&
                         std::abs(size.height - sizes[page].height()) < 1e-3,
                     qPrintable(QStringLiteral("page %1: %2 x %3")
                                    .arg(page + 1)
                                    .arg(size.width)
                                    .arg(size.height)));
        }
    }

    void arrowsMoveThePageAndTheStart()
    {
        PdfProvider provider;
        provider.loadPdf(pdf(QList<QSizeF>(3, QSizeF(200, 300))));
        QVERIFY(waitUntilRendered(provider));
        provider.previousPage();
        QCOMPARE(provider.currentPage(), 1);
        provider.nextPage();
        provider.nextPage();
        provider.nextPage();
        QCOMPARE(provider.currentPage(), 3);
        QCOMPARE(provider.startPageField().text(), QStringLiteral("3"));
        provider.previousPage();
        QCOMPARE(provider.startPageField().text(), QStringLiteral("2"));
        QCOMPARE(provider.endPageField().text(), QStringLiteral("3"));
    }

    // A crop gives the page the size of its own shape; turning the document
    // then applies the turned rules to the cropped pages' shapes.
    void croppedPages()
    {
        PdfProvider provider;
        provider.loadPdf(pdf(QList<QSizeF>(2, QSizeF(400, 600))));
        QVERIFY(waitUntilRendered(provider));
        const QImage page = decodeUprightImage(provider.pageImage(0));
        // A landscape part, 400 × 200 px: height = 0.5 × 100.
        const QImage part = page.copy(0, 0, 400, 200);
        QVERIFY(waitUntilFinished(provider.saveCroppedImage(part)));
        QVERIFY(provider.isCropped(0));
        QVERIFY(!provider.isCropped(1));
        QCOMPARE(decodedSize(provider.pageImage(0)), QSize(400, 200));
        QCOMPARE(provider.widthField().text() + "x" + provider.heightField().text(),
                 QStringLiteral("100x50"));
        // The lock keeps the crop's shape; the other page is untouched.
        provider.onUserInputWidthChanged(QStringLiteral("60"), 0);
        QCOMPARE(provider.heightField().text(), QStringLiteral("30"));
        QCOMPARE(provider.sizeInForce(1).width, 100.0);
        // Turned: r = 2, height = cropBaseHeight 50 → width 25.
        provider.rotationFunction();
        QCOMPARE(provider.widthField().text() + "x" + provider.heightField().text(),
                 QStringLiteral("25x50"));
        // A second crop works on the first crop's picture.
        QFuture<QImage> cropping = provider.imageForCropping();
        QVERIFY(waitUntilFinished(cropping));
        QCOMPARE(cropping.result().size(), QSize(400, 200));
    }

  private:
    static bool waitUntilFinished(QFuture<void> future)
    {
        return QTest::qWaitFor([&] { return future.isFinished(); }, kWait);
    }
    static bool waitUntilFinished(QFuture<QImage> future)
    {
        return QTest::qWaitFor([&] { return future.isFinished(); }, kWait);
    }

    QString pdf(const QList<QSizeF> &pages)
    {
        const QString path = folder_.filePath(QStringLiteral("document-%1.pdf").arg(++written_));
        return writeTestPdf(path, pages) ? path : QString();
    }

    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir folder_;
    int written_ = 0;
};

QTEST_MAIN(PdfProviderTest)
#include "PdfProviderTest.moc"
