// SPDX-License-Identifier: Apache-2.0
// PDF printing through the real printer library and its virtual printer: a
// page range gives one job per page whose dots, read back with
// zarvo-decode, are the page pictures scaled and thresholded; cancelling,
// pages too large for the model, no model and a bad range send nothing
// they should not. The screen's printing dialog cancels with its button.

#include "../printer_bridge/ExpectedDots.h"
#include "../printer_bridge/PrintSettingsReset.h"
#include "../printer_bridge/VirtualPrinterJobs.h"
#include "TestPdfs.h"
#include "documents/DImageProvider.h"
#include "documents/PdfProvider.h"
#include "documents/PdfViewScreen.h"
#include "documents/RotateImageBytes.h"
#include "printer_bridge/FutureWaiting.h"
#include "printer_bridge/sdk_variable.h"
#include "shell/AppStateRegistry.h"
#include "shell/DLoaders.h"
#include "shell/ProgressDialog.h"

#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kHeadWidthDots = 800;
constexpr std::chrono::seconds kWait{60};

SelectPrintModel modelOfSize(int maxWidth, int maxHeight)
{
    SelectPrintModel model;
    model.modelNo = QStringLiteral("Test");
    model.maxWidth = maxWidth;
    model.maxHight = maxHeight;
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
            QCOMPARE(differingDots(decoded.dots, expectedDots(picture, width, height)), 0);
        }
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
