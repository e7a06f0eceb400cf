// SPDX-License-Identifier: Apache-2.0
// Image printing through the real printer library and its virtual printer:
// the job, read back with zarvo-decode, must hold exactly the dots of the
// expected picture scaled to the page and thresholded, turned, cropped, or
// diffused when dithering is on.

#include "../printer_bridge/EncodedPicture.h"
#include "../printer_bridge/ExpectedDots.h"
#include "../printer_bridge/PrintSettingsReset.h"
#include "../printer_bridge/VirtualPrinterJobs.h"
#include "documents/DImageProvider.h"
#include "printer_bridge/FutureWaiting.h"
#include "printer_bridge/sdk_variable.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kHeadWidthDots = 800;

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
        QStandardPaths::setTestModeEnabled(true);
        resetPrintSettings();
        isDocumentPrint = true;
        sdk_variable::printerListText();
        sdk_variable::setPrinter(0, kHeadWidthDots);
        DImageProvider::setPrintDelay(std::chrono::milliseconds(0));
    }

    void init() { jobs_.clear(); }

    void printsWhatThePreviewShows_data()
    {
        QTest::addColumn<int>("rotation");
        QTest::addColumn<QRect>("crop"); // empty: no crop
        QTest::newRow("as it is") << 0 << QRect();
        QTest::newRow("upside down") << 180 << QRect();
        QTest::newRow("turned a quarter") << 90 << QRect();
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
        if (!crop.isEmpty()) {
            expected = source.copy(crop);
            QVERIFY(
                waitUntilFinished(provider.saveCroppedImage(expected), std::chrono::seconds(20)));
        }
        while (provider.rotation() != rotation)
            provider.rotationFunction();
        expected = expected.transformed(QTransform().rotate(rotation));
        // A small page keeps the job quick.
        provider.widthField().setText(QStringLiteral("30"));
        provider.onUserInputWidthChanged(QStringLiteral("30"));
        const int width = provider.widthField().text().toInt() * 8;
        const int height = provider.heightField().text().toInt() * 8;

        QVERIFY(waitUntilFinished(provider.createBitmapImages(), std::chrono::seconds(20)));
        QVERIFY(QTest::qWaitFor([this] { return jobs_.files().size() == 1; }, 20000));
        const auto decoded = VirtualPrinterJobs::decode(jobs_.files().first());
        QCOMPARE(decoded.rows, height);
        QCOMPARE(differingDots(decoded.dots, expectedDots(expected, width, height)), 0);
    }

    void invalidSizeSendsNothing()
    {
        DImageProvider provider;
        provider.loadImage(savedPicture(blackAndWhite(20, 20)));
        QVERIFY(QTest::qWaitFor([&] { return !provider.isLoading(); }, 20000));
        provider.widthField().setText(QStringLiteral("0"));
        QFuture<void> handedOver = provider.createBitmapImages();
        QVERIFY(waitUntilFinished(handedOver, std::chrono::seconds(20)));
        QVERIFY_THROWS_EXCEPTION(ImagePrintError, handedOver.waitForFinished());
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
        provider.heightField().setText(QStringLiteral("5"));
        provider.setDither(true);
        QVERIFY(waitUntilFinished(provider.createBitmapImages(), std::chrono::seconds(20)));
        QVERIFY(QTest::qWaitFor([this] { return jobs_.files().size() == 1; }, 20000));
        const auto decoded = VirtualPrinterJobs::decode(jobs_.files().first());
        QCOMPARE(decoded.rows, 40);
        const int margin = (kHeadWidthDots - ramp.width()) / 2;
        double previous = 2;
        for (int band = 0; band < kBands; ++band) {
            int black = 0;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < kBandWidth; ++x)
                    black += qGray(decoded.dots.pixel(margin + band * kBandWidth + x, y)) == 0;
            const double share = black / double(kBandWidth * 40);
            const double darkness = 1.0 - (band * 255 / (kBands - 1)) / 255.0;
            QVERIFY2(std::abs(share - darkness) < 0.08,
                     qPrintable(QStringLiteral("band %1: %2 black, darkness %3")
                                    .arg(band)
                                    .arg(share)
                                    .arg(darkness)));
            QVERIFY(share < previous || band == 0);
            previous = share;
        }
    }

  private:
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
    VirtualPrinterJobs jobs_{jobFolder_.path()};
    int saved_ = 0;
};

QTEST_MAIN(ImagePrintTest)
#include "ImagePrintTest.moc"
