// SPDX-License-Identifier: Apache-2.0
// Image printing through the real printer library and its virtual printer:
// the job, read back with zarvo-decode, must hold exactly the dots of the
// expected picture scaled to the page and thresholded, turned, cropped, or
// diffused when dithering is on. A picture starts at a size the selected
// printer model takes, a larger size is refused, and a failed print says
// why in the language in force.

#include "ClosedPrinter.h"
#include "documents/DImageProvider.h"
#include "documents/ImageViewScreen.h"
#include "printer_bridge/FutureWaiting.h"
#include "printer_bridge/sdk_variable.h"
#include "shell/AppStateRegistry.h"
#include "shell/DLoaders.h"
#include "shell/LanguageProvider.h"
#include "shell/Providers.h"
#include "shell/Theme.h"
#include "shell/ToastOverlay.h"
#include "support/EncodedPicture.h"
#include "support/ExpectedDots.h"
#include "support/PrintSettingsReset.h"
#include "support/VirtualPrinterJobs.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Saves generated pictures to a temporary folder, prints them through DImageProvider or the screen
// around it, and compares the job files with dots computed from the same picture. Loading and
// printing are asynchronous: a test waits for isLoading() to clear, then for the future of
// createBitmapImages(), and then, where it expects a job, polls the folder for its file. The
// selected printer, the toast duration and the language outlive a single test, so initTestCase()
// selects the printer once, init() empties the job folder, and the toast test sets back what it
// changed. Sizes are entered in millimetres and become dots at 8 per millimetre.
constexpr int kHeadWidthDots = 800;

// The fixed seed gives the same pixels for the same size on each run, so a failure can be
// repeated. Only pure black and pure white occur, which leaves no grey in the source for the
// threshold to decide.
QImage blackAndWhite(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(11);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, random.bounded(2) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return image;
}

} // namespace

class ImagePrintTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase()
    {
        QVERIFY(jobFolder_.isValid() && pictures_.isValid());
        // The library picks the virtual printer at its first use.
        qputenv("ZARVO_VIRTUAL_PRINTER", QFile::encodeName(jobFolder_.path()));
        qunsetenv("ZARVO_VIRTUAL_PRINTER_PID");
        // Sends the standard writable locations to test folders, so the settings of the user
        // running the test are neither read nor overwritten.
        QStandardPaths::setTestModeEnabled(true);
        resetPrintSettings();
        isDocumentPrint = true;
        sdk_variable::printerListText();
        // 800 dots at 8 per millimetre make a head 100 mm wide. ClosedPrinter and the dithering
        // margin use the same constant and must agree with it.
        sdk_variable::setPrinter(0, kHeadWidthDots);
        DImageProvider::setPrintDelay(std::chrono::milliseconds(0));
    }

    // Qt Test calls this before each data row as well, so a test can take the number of files in
    // the folder as the number of jobs it sent itself.
    void init() { jobs_.clear(); }

    void printsWhatThePreviewShows_data()
    {
        QTest::addColumn<int>("rotation");
        QTest::addColumn<QRect>("crop"); // empty: no crop
        QTest::newRow("as it is") << 0 << QRect();
        QTest::newRow("upside down") << 180 << QRect();
        QTest::newRow("turned a quarter") << 90 << QRect();
        // Columns 10 to 39 and rows 5 to 24 of the 60 × 40 source, which leaves a 30 × 20 picture.
        QTest::newRow("cropped") << 0 << QRect(10, 5, 30, 20);
    }
    void printsWhatThePreviewShows()
    {
        QFETCH(int, rotation);
        QFETCH(QRect, crop);
        const QImage source = blackAndWhite(60, 40);
        DImageProvider provider;
        provider.loadImage(savedPicture(source));
        QVERIFY(QTest::qWaitFor([&] { return !provider.isLoading(); }, 20000));
        QImage expected = source;
        // The provider is handed the finished cut, not the rectangle, so the same image serves as
        // input and as expectation. The save has to end before the print starts, or the uncropped
        // picture could be printed.
        if (!crop.isEmpty()) {
            expected = source.copy(crop);
            QVERIFY(
                waitUntilFinished(provider.saveCroppedImage(expected), std::chrono::seconds(20)));
        }
        // Turns step by step as the screen's button would. The loop ends only if the steps land
        // exactly on the wanted angle, so a new row needs an angle the provider can reach.
        while (provider.rotation() != rotation)
            provider.rotationFunction();
        // Crop first, then turn: the expectation follows the order in which the provider was
        // driven. A quarter turn makes 60 × 40 pixels into 40 × 60.
        expected = expected.transformed(QTransform().rotate(rotation));
        // A small page keeps the job quick.
        provider.widthField().setText(QStringLiteral("30"));
        provider.onUserInputWidthChanged(QStringLiteral("30"));
        // Both sizes are read back from the fields, so the expectation uses the height the
        // provider settled on instead of a second calculation here. A width of 30 mm gives 240
        // dots.
        const int width = provider.widthField().text().toInt() * 8;
        const int height = provider.heightField().text().toInt() * 8;

        QVERIFY(waitUntilFinished(provider.createBitmapImages(), std::chrono::seconds(20)));
        // The future tells that the print was handed over; the job file may turn up later, hence
        // the second wait.
        QVERIFY(QTest::qWaitFor([this] { return jobs_.files().size() == 1; }, 20000));
        const auto decoded = VirtualPrinterJobs::decode(jobs_.files().first());
        QCOMPARE(decoded.rows, height);
        QCOMPARE(differingDots(decoded.dots, expectedDots(expected, width, height)), 0);
    }

    // On an 80 mm printer a landscape picture starts 80 mm wide and prints
    // whole; a size wider or longer than the model takes is refused and
    // nothing is sent.
    void sizesTheModelTakes_data()
    {
        QTest::addColumn<int>("modelWidth");
        QTest::addColumn<int>("modelHeight");
        QTest::addColumn<QString>("width"); // empty: the size it starts at
        QTest::addColumn<QString>("height");
        QTest::addColumn<int>("rows"); // 0: refused
        // The 60 × 30 picture is twice as wide as it is long, so 80 mm of width gives 40 mm of
        // length, or 320 rows, well within 150 mm.
        QTest::newRow("starts at the model's width") << 80 << 150 << ""
                                                     << "" << 40 * 8;
        // At the full 104 mm the picture would be 52 mm long, more than the 30 mm allowed, so here
        // the length sets the size: 60 × 30 mm, or 240 rows.
        QTest::newRow("starts at the model's length") << 104 << 30 << ""
                                                      << "" << 30 * 8;
        QTest::newRow("wider than the model") << 50 << 150 << "60"
                                              << "30" << 0;
        // One millimetre too long, with a width that fits, so the length alone must cause the
        // refusal.
        QTest::newRow("longer than the model") << 80 << 30 << "40"
                                               << "31" << 0;
    }
    void sizesTheModelTakes()
    {
        QFETCH(int, modelWidth);
        QFETCH(int, modelHeight);
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(int, rows);
        const QImage source = blackAndWhite(60, 30);
        DImageProvider provider;
        // Set before the picture is loaded, so that the starting size can be taken from this
        // model.
        provider.setSelectedModelSource([modelWidth, modelHeight] {
            SelectPrintModel model;
            model.modelNo = QStringLiteral("Test");
            model.maxWidth = modelWidth;
            model.maxHight = modelHeight;
            return model;
        });
        provider.loadImage(savedPicture(source));
        QVERIFY(QTest::qWaitFor([&] { return !provider.isLoading(); }, 20000));
        if (!width.isEmpty()) {
            // With the ratio locked, one entered side could change the other, and 40 × 31 does not
            // have the 2:1 shape of the source.
            provider.setAspectRatio(false);
            provider.widthField().setText(width);
            provider.heightField().setText(height);
        }
        const int widthDots = provider.widthField().text().toInt() * 8;
        const int heightDots = provider.heightField().text().toInt() * 8;
        // Kept in a variable because it is used twice: the first wait only tells that it ended,
        // and waitForFinished() then rethrows the stored error.
        QFuture<void> handedOver = provider.createBitmapImages();
        QVERIFY(waitUntilFinished(handedOver, std::chrono::seconds(20)));
        if (rows == 0) {
            try {
                handedOver.waitForFinished();
                QFAIL("the size should have been refused");
            } catch (const ImagePrintError &error) {
                QCOMPARE(error.kind(), ImagePrintError::Kind::TooLarge);
            }
            // Sent after the refusal, this one is the first job.
            PrinterSdkProvider last;
            // A small marker job. Had the refused picture been sent, its file would lie beside
            // this one and the count would be 2, so no fixed waiting time is needed to show that
            // nothing went out.
            QVERIFY(waitUntilFinished(last.printToSdk(encodedPicture(source), 1, 1),
                                      std::chrono::seconds(20)));
            QCOMPARE(jobs_.files().size(), 1);
            return;
        }
        QVERIFY(QTest::qWaitFor([this] { return jobs_.files().size() == 1; }, 20000));
        const auto decoded = VirtualPrinterJobs::decode(jobs_.files().first());
        QCOMPARE(decoded.rows, rows);
        QVERIFY(widthDots <= modelWidth * 8);
        QCOMPARE(differingDots(decoded.dots, expectedDots(source, widthDots, heightDots)), 0);
    }

    // The screen's toast of a print that failed after it was handed over:
    // the error map's text, in the language in force.
    void aFailedPrintIsToldInTheLanguageInForce_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::newRow("English") << LanguageProvider::english << "No printer is open";
        QTest::newRow("Chinese") << LanguageProvider::chinese << "未打开打印机";
    }
    void aFailedPrintIsToldInTheLanguageInForce()
    {
        QFETCH(QString, language);
        // Long enough that the toast cannot vanish before it is examined.
        DLoaders::setToastDuration(std::chrono::minutes(1));
        AppStateRegistry registry;
        Providers::languageProvider().changeLocale(language);
        // The same provider the screen loads its picture into, which lets the test follow the
        // loading from outside.
        auto &provider = registry.get<DImageProvider>();
        QWidget window;
        window.resize(1280, 900);
        // The window owns the screen. As the window is declared after the registry, it is
        // destroyed first, and the screen never outlives the provider it uses.
        auto *screen = new ImageViewScreen(savedPicture(blackAndWhite(60, 30)), &window);
        screen->resize(window.size());
        window.show();
        // isLoading() alone could be false before loading has begun, so the picture must be there
        // too.
        QVERIFY(
            QTest::qWaitFor([&] { return provider.imageFile() && !provider.isLoading(); }, 20000));
        {
            // The printer has to stay closed until the toast appears, since the failure arrives
            // after createBitmapImages() has returned. The wait therefore belongs inside this
            // scope.
            ClosedPrinter closed(kHeadWidthDots);
            screen->createBitmapImages();
            QVERIFY(QTest::qWaitFor([&] { return !window.findChildren<ToastEntry *>().isEmpty(); },
                                    20000));
        }
        // Set back before the comparisons, because a failing one leaves the function at once and
        // would pass the language on to later tests. The toast must keep the title it was created
        // with.
        Providers::languageProvider().changeLocale(LanguageProvider::english);
        DLoaders::setToastDuration(std::chrono::seconds(3));
        const QList<ToastEntry *> toasts = window.findChildren<ToastEntry *>();
        QCOMPARE(toasts.size(), 1);
        QTEST(toasts[0]->title(), "title");
        QCOMPARE(toasts[0]->backgroundColor(), Theme::error);
        QVERIFY(!toasts[0]->showsMessage());
        QCOMPARE(jobs_.files().size(), 0);
    }

    void invalidSizeSendsNothing()
    {
        DImageProvider provider;
        provider.loadImage(savedPicture(blackAndWhite(20, 20)));
        QVERIFY(QTest::qWaitFor([&] { return !provider.isLoading(); }, 20000));
        provider.widthField().setText(QStringLiteral("0"));
        QFuture<void> handedOver = provider.createBitmapImages();
        QVERIFY(waitUntilFinished(handedOver, std::chrono::seconds(20)));
        // The call itself does not throw; the refusal travels in the future and comes out here.
        QVERIFY_THROWS_EXCEPTION(ImagePrintError, handedOver.waitForFinished());
        // Gives a job sent by mistake time to reach the folder before the count.
        QTest::qWait(50);
        QCOMPARE(jobs_.files().size(), 0);
    }

    // Eight bands of grey from black to white; dithered, each band's share
    // of black dots follows its darkness, where a threshold would print each
    // band all black or all white.
    void ditheringFollowsTheGreyLevel()
    {
        constexpr int kBands = 8;
        constexpr int kBandWidth = 40;
        QImage ramp(kBands * kBandWidth, 40, QImage::Format_RGB32);
        for (int band = 0; band < kBands; ++band) {
            // Integer division gives the greys 0, 36, 72, 109, 145, 182, 218 and 255.
            const int grey = band * 255 / (kBands - 1);
            for (int y = 0; y < ramp.height(); ++y)
                for (int x = 0; x < kBandWidth; ++x)
                    ramp.setPixel(band * kBandWidth + x, y, qRgb(grey, grey, grey));
        }
        DImageProvider provider;
        provider.loadImage(savedPicture(ramp));
        QVERIFY(QTest::qWaitFor([&] { return !provider.isLoading(); }, 20000));
        provider.setAspectRatio(false);
        provider.widthField().setText(QStringLiteral("40")); // 320 dots: one dot per pixel
        // 5 mm are 40 rows, the height of the ramp. With no scaling in either direction, the bands
        // keep their borders and can be counted separately.
        provider.heightField().setText(QStringLiteral("5"));
        provider.setDither(true);
        QVERIFY(waitUntilFinished(provider.createBitmapImages(), std::chrono::seconds(20)));
        QVERIFY(QTest::qWaitFor([this] { return jobs_.files().size() == 1; }, 20000));
        const auto decoded = VirtualPrinterJobs::decode(jobs_.files().first());
        QCOMPARE(decoded.rows, 40);
        // The picture is centred on the head: (800 - 320) / 2 leaves 240 blank dots to the left of
        // the first band.
        const int margin = (kHeadWidthDots - ramp.width()) / 2;
        // Above any possible share, which is at most 1.
        double previous = 2;
        for (int band = 0; band < kBands; ++band) {
            int black = 0;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < kBandWidth; ++x)
                    black += qGray(decoded.dots.pixel(margin + band * kBandWidth + x, y)) == 0;
            const double share = black / double(kBandWidth * 40);
            // Uses the same integer grey as the ramp. Band 3 has grey 109 and darkness 0.573, so
            // between about 0.49 and 0.65 of its 1600 dots must be black.
            const double darkness = 1.0 - (band * 255 / (kBands - 1)) / 255.0;
            QVERIFY2(std::abs(share - darkness) < 0.08,
                     qPrintable(QStringLiteral("band %1: %2 black, darkness %3")
                                    .arg(band)
                                    .arg(share)
                                    .arg(darkness)));
            // Neighbouring bands are only about 0.14 apart, less than the full width of the
            // tolerance, 0.16. The check above could thus accept two bands in the wrong order;
            // this one demands a strict fall.
            QVERIFY(share < previous || band == 0);
            previous = share;
        }
    }

  private:
    // The counter gives each call a file of its own, so a picture saved earlier is not
    // overwritten.
    QString savedPicture(const QImage &image)
    {
        const QString path = pictures_.filePath(QStringLiteral("picture-%1.png").arg(++saved_));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(encodedPicture(image));
        return path;
    }

    QTemporaryDir jobFolder_;
    QTemporaryDir pictures_;
    // Initialised from jobFolder_, which must therefore stay declared above it: members are built
    // in the order of declaration.
    VirtualPrinterJobs jobs_{jobFolder_.path()};
    int saved_ = 0;
};

QTEST_MAIN(ImagePrintTest)
#include "ImagePrintTest.moc"
