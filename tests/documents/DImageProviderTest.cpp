// SPDX-License-Identifier: Apache-2.0
// The image print state: sizes at loading, the width and height rules with
// and without the aspect lock, the quarter turns, crops, and the turning of
// picture bytes.

#include "documents/DImageProvider.h"
#include "documents/CustomInputField.h"
#include "documents/RotateImageBytes.h"
#include "printer_bridge/FutureWaiting.h"
#include "support/EncodedPicture.h"

#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A picture file of the given size in a folder of the test.
QString pictureFile(const QTemporaryDir &folder, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::gray);
    // The size is part of the name, so pictures of different sizes lie side by side in one folder,
    // while asking for the same size again overwrites the earlier file with an equal one.
    const QString path =
        folder.filePath(QStringLiteral("picture-%1x%2.png").arg(width).arg(height));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(encodedPicture(image));
    return path;
}

// True means only that loading ended within 20 seconds, not that it succeeded: a picture that
// failed to load also stops loading. Callers therefore look at loadFailure() themselves. The wait
// keeps the event loop running, so queued results can still be delivered.
bool loaded(DImageProvider &provider, const QString &path)
{
    provider.loadImage(path);
    return QTest::qWaitFor([&provider] { return !provider.isLoading(); }, 20000);
}

} // namespace

// Each test builds its own provider, so no size, turn or crop carries over from one data row to
// the next. Only the temporary folder is shared.
class DImageProviderTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase()
    {
        // Points Qt's standard locations at test directories, so that whatever is stored there
        // during the run stays apart from the user's own data.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(folder_.isValid());
    }

    void loadingSizes_data()
    {
        QTest::addColumn<int>("pixelWidth");
        QTest::addColumn<int>("pixelHeight");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        // The width starts at 100 and the height follows the picture: 100 × 1000 ÷ 2000 = 50.
        QTest::newRow("landscape") << 2000 << 1000 << "100"
                                   << "50";
        // At width 100 the height would be 200; it is cut to 150 and the width follows back from
        // it, 150 × 1000 ÷ 2000 = 75.
        QTest::newRow("portrait, height capped") << 1000 << 2000 << "75"
                                                 << "150";
        // A small picture is enlarged to the same width of 100: 100 × 60 ÷ 80 = 75.
        QTest::newRow("104 pixels wide or less: same rule") << 80 << 60 << "100"
                                                            << "75";
        // 100 × 75 ÷ 200 = 37.5, which has to become 38.
        QTest::newRow("half rounds away from zero") << 200 << 75 << "100"
                                                    << "38";
    }
    void loadingSizes()
    {
        QFETCH(int, pixelWidth);
        QFETCH(int, pixelHeight);
        DImageProvider provider;
        QVERIFY(loaded(provider, pictureFile(folder_, pixelWidth, pixelHeight)));
        QVERIFY(!provider.loadFailure());
        QTEST(provider.widthField().text(), "width");
        QTEST(provider.heightField().text(), "height");
        QCOMPARE(provider.startPageField().text(), QStringLiteral("1"));
        // The pixel width stays that of the file, independent of the print width in the text
        // field.
        QCOMPARE(provider.pixelWidth(), std::optional<double>(pixelWidth));
    }

    void unreadablePictureIsReported()
    {
        const QString path = folder_.filePath(QStringLiteral("not-a-picture.png"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("no picture here");
        file.close();
        DImageProvider provider;
        QVERIFY(loaded(provider, path));
        // A failed QVERIFY leaves the test function, so the dereference of loadFailure() further
        // down is reached only when there is a failure to read.
        QVERIFY(provider.loadFailure());
        QVERIFY(loaded(provider, folder_.filePath(QStringLiteral("missing.png"))));
        // The same provider has failed once already, on a file that exists but holds no picture.
        // NotFound shows that the second load replaced that first failure instead of keeping it.
        QCOMPARE(provider.loadFailure()->file.error, UserFileError::NotFound);
    }

    // A 2000 × 1000 picture: q (height ÷ width) = 0.5, r = 2.
    void sizeRules_data()
    {
        QTest::addColumn<int>("rotation");
        QTest::addColumn<bool>("keepAspect");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        // 120 is cut to 104 first and the height is taken from the cut value: 104 × 0.5 = 52.
        QTest::newRow("width over the cap") << 0 << true << "width"
                                            << "120"
                                            << "104"
                                            << "52";
        QTest::newRow("width, locked") << 0 << true << "width"
                                       << "60"
                                       << "60"
                                       << "30";
        // Without the lock the height keeps the 50 it got at loading.
        QTest::newRow("width, unlocked") << 0 << false << "width"
                                         << "60"
                                         << "60"
                                         << "50";
        // The height 150 asks for a width of 150 × 2 = 300, which is cut to 104. The height is not
        // reduced to match, so here the caps win over the locked ratio.
        QTest::newRow("height, locked, width capped") << 0 << true << "height"
                                                      << "150"
                                                      << "104"
                                                      << "150";
        // 170 is cut to 150 first; the width then runs into its cap as in the row above.
        QTest::newRow("height over the cap") << 0 << true << "height"
                                             << "170"
                                             << "104"
                                             << "150";
        QTest::newRow("height, unlocked") << 0 << false << "height"
                                          << "20"
                                          << "100"
                                          << "20";
        // Turned by a quarter, the ratio is inverted: 90 × 2 = 180 is over the turned height cap
        // of 135, and the width follows back as 135 × 0.5 = 67.5, rounded to 68.
        QTest::newRow("turned: width rule, height capped") << 90 << true << "width"
                                                           << "90"
                                                           << "68"
                                                           << "135";
        QTest::newRow("turned: width capped at 100") << 270 << true << "width"
                                                     << "104"
                                                     << "68"
                                                     << "135";
        // Within the caps the turned height simply halves into the width: 60 × 0.5 = 30.
        QTest::newRow("turned: height rule") << 90 << true << "height"
                                             << "60"
                                             << "30"
                                             << "60";
        // 140 is cut to 135, giving the width 67.5, rounded to 68.
        QTest::newRow("turned: height over 135") << 90 << true << "height"
                                                 << "140"
                                                 << "68"
                                                 << "135";
        // The typed text goes through wholeNumber() first, so the handler receives "0" and the
        // locked height becomes 0 as well.
        QTest::newRow("fraction typed counts as 0")
            << 0 << true << "width" << QString::number(CustomInputField::wholeNumber("12.5")) << "0"
            << "0";
    }
    void sizeRules()
    {
        QFETCH(int, rotation);
        QFETCH(bool, keepAspect);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        DImageProvider provider;
        QVERIFY(loaded(provider, pictureFile(folder_, 2000, 1000)));
        // Each call turns by 90 degrees and wraps to 0 after 270, so this ends only for 0, 90, 180
        // and 270.
        while (provider.rotation() != rotation)
            provider.rotationFunction();
        provider.setAspectRatio(keepAspect);
        TextFieldController &edited =
            field == "width" ? provider.widthField() : provider.heightField();
        edited.setText(typed); // as the bound field does before the handler runs
        if (field == "width")
            provider.onUserInputWidthChanged(typed);
        else
            provider.onUserInputHeightChanged(typed);
        QTEST(provider.widthField().text(), "width");
        QTEST(provider.heightField().text(), "height");
    }

    // Text that is not entirely an integer counts as 0; nothing is truncated or read up to the
    // first bad character, so "12.5" does not give 12.
    void wholeNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("number");
        QTest::newRow("integer") << "42" << qint64(42);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("fraction") << "12.5" << qint64(0);
        QTest::newRow("letters") << "12a" << qint64(0);
    }
    void wholeNumbers()
    {
        QFETCH(QString, text);
        QTEST(CustomInputField::wholeNumber(text), "number");
    }

    void rotationCyclesWithTheRotatedCaps()
    {
        DImageProvider provider;
        QVERIFY(loaded(provider, pictureFile(folder_, 1000, 2000))); // 75 × 150
        // On its side the picture is twice as wide as high, so it gets the full width of 100 and
        // the height 50. Half a turn brings back the sizes from loading, and the fourth step
        // closes the circle at 0.
        const struct {
            int rotation;
            const char *width;
            const char *height;
        } steps[] = {{90, "100", "50"}, {180, "75", "150"}, {270, "100", "50"}, {0, "75", "150"}};
        for (const auto &step : steps) {
            // A new spy for each step counts the signals of that turn alone. It is read without
            // returning to the event loop, so the one notification must come from within
            // rotationFunction().
            QSignalSpy notified(&provider, &ObservableState::changed);
            provider.rotationFunction();
            QCOMPARE(provider.rotation(), step.rotation);
            QCOMPARE(provider.widthField().text(), QString::fromLatin1(step.width));
            QCOMPARE(provider.heightField().text(), QString::fromLatin1(step.height));
            QCOMPARE(notified.size(), 1);
        }
    }

    void cropSizes_data()
    {
        QTest::addColumn<int>("rotation");
        QTest::addColumn<QSize>("crop");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        // On a 1000 × 2000 picture (base 75 × 150).
        QTest::newRow("landscape crop keeps the base width") << 0 << QSize(400, 200) << "75"
                                                             << "38";
        // 75 × 800 ÷ 200 = 300 is cut to 150, and the width follows back: 150 × 200 ÷ 800 = 37.5,
        // rounded to 38.
        QTest::newRow("tall crop capped at 150") << 0 << QSize(200, 800) << "38"
                                                 << "150";
        // At a quarter turn the crop's ratio is taken the other way round: 75 × 400 ÷ 200 = 150.
        QTest::newRow("turned: width over height") << 90 << QSize(400, 200) << "75"
                                                   << "150";
    }
    void cropSizes()
    {
        QFETCH(int, rotation);
        QFETCH(QSize, crop);
        DImageProvider provider;
        QVERIFY(loaded(provider, pictureFile(folder_, 1000, 2000)));
        while (provider.rotation() != rotation)
            provider.rotationFunction();
        QImage cropped(crop, QImage::Format_RGB32);
        cropped.fill(Qt::black);
        // The crop is saved through a future; the sizes and the file are checked only once it has
        // finished.
        QVERIFY(waitUntilFinished(provider.saveCroppedImage(cropped), std::chrono::seconds(20)));
        QVERIFY(provider.isCropped());
        QTEST(provider.widthField().text(), "width");
        QTEST(provider.heightField().text(), "height");
        QVERIFY(provider.croppedFile());
        QVERIFY(QFileInfo(*provider.croppedFile()).fileName().startsWith("cropped_image_"));
        // The file holds the crop with its sides as handed in, also in the turned row: the turn
        // changes the print sizes, not the saved picture.
        QCOMPARE(QImage(*provider.croppedFile()).size(), crop);
        // Loading again forgets the crop and the turn.
        QVERIFY(loaded(provider, pictureFile(folder_, 1000, 2000)));
        QVERIFY(!provider.isCropped());
        QCOMPARE(provider.rotation(), 0);
    }

    void rotateImageBytesMapsPixels_data()
    {
        QTest::addColumn<int>("angle");
        QTest::newRow("90") << 90;
        QTest::newRow("180") << 180;
        QTest::newRow("270") << 270;
        QTest::newRow("other angles leave it") << 45;
    }
    void rotateImageBytesMapsPixels()
    {
        QFETCH(int, angle);
        // 3 × 2, every pixel its own colour.
        QImage source(3, 2, QImage::Format_RGB32);
        // Red tells the column and green the row, so a pixel landing in the wrong place cannot
        // pass for the right one.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                source.setPixel(x, y, qRgb(40 * x, 100 * y, 7));
        const QImage turned = QImage::fromData(rotateImageBytes(encodedPicture(source), angle));
        const int w = source.width();
        const int h = source.height();
        for (int y = 0; y < turned.height(); ++y)
            for (int x = 0; x < turned.width(); ++x) {
                // Looks up, for each pixel of the result, where it came from; the turn is
                // clockwise. At 90 degrees the top left pixel (0, 0) comes from (0, 1), the bottom
                // left of the source; at 270 it comes from (2, 0), the top right.
                const QPoint from = angle == 90    ? QPoint(y, h - 1 - x)
                                    : angle == 180 ? QPoint(w - 1 - x, h - 1 - y)
                                    : angle == 270 ? QPoint(w - 1 - y, x)
                                                   : QPoint(x, y);
                QCOMPARE(turned.pixel(x, y), source.pixel(from));
            }
        // Also catches a result that could not be decoded: such an image is empty, so the loops
        // above would compare nothing. Quarter turns swap the sides, 3 × 2 becoming 2 × 3.
        QCOMPARE(turned.size(), angle % 180 == 90 ? QSize(h, w) : QSize(w, h));
    }

    void rotateImageBytesRefusesWhatIsNoPicture()
    {
        try {
            rotateImageBytes("not a picture", 90);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and does not count as the expected refusal.
            QFAIL("no failure");
        } catch (const ImageTurnError &error) {
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Failed to decode image"));
        }
    }

  private:
    // Created afresh for the run and removed together with the test object, with the pictures in
    // it.
    QTemporaryDir folder_;
};

// Supplies the application object whose event loop the waits in these tests depend on.
QTEST_MAIN(DImageProviderTest)
#include "DImageProviderTest.moc"
