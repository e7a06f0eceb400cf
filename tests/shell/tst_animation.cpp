// SPDX-License-Identifier: Apache-2.0
#include "shell/DAnimationLoaderWidget.h"
#include "shell/LottieAnimation.h"
#include "shell/Theme.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryFile>
#include <QTest>

namespace {

const QString convertingAnimation = QStringLiteral(":/assets/animations/converting_json.json");

// Counts pixels that aren't fully transparent, looking at every second one in both directions. A
// 200 × 150 picture gives 100 × 75 = 7500 samples, so the 500 asked for below is about 7% of them.
int paintedPixels(const QImage &image)
{
    int painted = 0;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2)
            painted += qAlpha(image.pixel(x, y)) > 0;
    }
    return painted;
}

} // namespace

class AnimationTest : public QObject {
    Q_OBJECT
  private slots:
    void theConvertingAnimationIsAShortLoop()
    {
        const LottieAnimation animation(convertingAnimation);
        QVERIFY(animation.isValid());
        QVERIFY(animation.frameCount() > 1);
        QVERIFY(animation.frameRate() > 0);
        const QImage first = animation.render(0, {200, 150});
        // A third of the way through, where the picture should have moved on from frame 0.
        const QImage later = animation.render(animation.frameCount() / 3, {200, 150});
        QVERIFY(paintedPixels(first) > 500);
        QVERIFY(first != later);
    }

    void unreadableAnimationsGiveAnEmptyPicture_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("not json") << QByteArray("not an animation");
        QTest::newRow("json, no layers") << QByteArray(R"({"v":"5.5.2"})");
        QTest::newRow("empty") << QByteArray();
    }

    void unreadableAnimationsGiveAnEmptyPicture()
    {
        QFETCH(QByteArray, contents);
        QTemporaryFile file;
        // QTemporaryFile has a name on disk only once it is open. Closing it below flushes the
        // bytes but keeps the file until the object goes, so it can be read by name.
        QVERIFY(file.open());
        file.write(contents);
        file.close();
        const LottieAnimation animation(file.fileName());
        // A file may load and still hold nothing to play; that is accepted as long as nothing is
        // painted.
        QVERIFY(!animation.isValid() || animation.frameCount() <= 1);
        QCOMPARE(paintedPixels(animation.render(0, {40, 40})), 0);

        // The widget must survive the same file and still show its caption.
        DAnimationLoaderWidget view(QStringLiteral("caption"), file.fileName());
        view.show();
        QTest::qWait(50);
        QCOMPARE(view.text(), QStringLiteral("caption"));
    }

    void theViewPlaysInALoopAboveItsCaption()
    {
        DAnimationLoaderWidget view(QStringLiteral("Converting Document File"),
                                    convertingAnimation);
        QVERIFY(view.isAnimationLoaded());
        QVERIFY(!view.showAction());
        // 500 of the 1440 design width; no window is tracked here, so 1:1.
        QCOMPARE(view.animationSize().width(), 500);
        view.resize(900, 700);
        view.show();
        const QImage first = view.currentImage();
        // QTRY_VERIFY runs the event loop while it waits, which is what lets the animation
        // advance.
        QTRY_VERIFY(view.currentFrame() > 5);
        QVERIFY(view.currentImage() != first);
        const LottieAnimation animation(convertingAnimation);
        // The frame was above 5 just now, so a number below 5 means that playback has wrapped
        // round. The limit allows two loops at 30 frames a second plus one second: 90 frames would
        // give 2 * 1000 * 90 / 30 + 1000 = 7000 ms.
        QTRY_VERIFY_WITH_TIMEOUT(view.currentFrame() < 5,
                                 2 * 1000 * animation.frameCount() / 30 + 1000);

        // Relies on the order of the labels: the picture is the first one and the caption the
        // last.
        auto *caption = view.findChildren<QLabel *>().last();
        QCOMPARE(caption->text(), QStringLiteral("Converting Document File"));
        QCOMPARE(caption->font().pixelSize(), 14);
        QVERIFY(caption->geometry().top() >=
                view.findChildren<QLabel *>().first()->geometry().bottom() + 24);
    }
};

QTEST_MAIN(AnimationTest)
#include "tst_animation.moc"
