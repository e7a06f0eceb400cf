// SPDX-License-Identifier: Apache-2.0
// The crop rectangle as a user drags it: corners resize, the inside moves,
// and the crop never leaves the picture nor gets under 100 picture pixels a
// side. In the crop dialog Enter keeps the crop and Escape throws it away.

#include "documents/ImageCropView.h"
#include "documents/CropDialog.h"
#include "shell/AppStateRegistry.h"

#include <QApplication>
#include <QTest>

#include <optional>

class ImageCropViewTest : public QObject {
    Q_OBJECT

  private slots:
    void dragging_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRect>("crop");
        // A 400 × 300 picture shown at 1:1, starting fully selected (QTest
        // takes the point (0, 0) for the centre, so corners are grabbed at 1).
        QTest::newRow("bottom-right corner inwards")
            << QPoint(399, 299) << QPoint(200, 150) << QRect(0, 0, 201, 151);
        QTest::newRow("corner past the minimum")
            << QPoint(399, 299) << QPoint(5, 5) << QRect(0, 0, 100, 100);
        QTest::newRow("top-left corner past the minimum")
            << QPoint(1, 1) << QPoint(391, 291) << QRect(300, 200, 100, 100);
        QTest::newRow("corner outwards stays inside")
            << QPoint(1, 1) << QPoint(-50, -50) << QRect(0, 0, 400, 300);
    }
    void dragging()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(Qt::white);
        ImageCropView view(picture);
        view.resize(400, 300);
        QTest::mousePress(&view, Qt::LeftButton, {}, from);
        QTest::mouseMove(&view, to);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
        QTEST(view.cropRect(), "crop");
        QCOMPARE(view.croppedImage().size(), view.cropRect().size());
    }

    void movingKeepsTheSizeInsideThePicture()
    {
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(Qt::white);
        ImageCropView view(picture);
        view.resize(400, 300);
        view.setCropRect(QRect(100, 100, 150, 120));
        QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(170, 160));
        QTest::mouseMove(&view, QPoint(470, 360));
        QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(470, 360));
        QCOMPARE(view.cropRect(), QRect(250, 180, 150, 120));
    }

    // The key goes where the user's keyboard goes: the widget with the focus
    // when the dialog opens.
    void keysChooseTheDialogsAction_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("saved");
        QTest::newRow("Enter keeps the crop") << int(Qt::Key_Enter) << true;
        QTest::newRow("Return keeps the crop") << int(Qt::Key_Return) << true;
        QTest::newRow("Escape cancels") << int(Qt::Key_Escape) << false;
    }
    void keysChooseTheDialogsAction()
    {
        QFETCH(int, key);
        AppStateRegistry registry;
        QWidget screen;
        screen.resize(800, 900);
        screen.show();
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(Qt::white);
        std::optional<QSize> saved;
        openCropDialog(&screen, QtFuture::makeReadyFuture(picture), [&saved](const QImage &crop) {
            saved = crop.size();
            return QtFuture::makeReadyFuture();
        });
        CropDialog *dialog = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            dialog = screen.findChild<CropDialog *>();
            return dialog && dialog->isVisible();
        }));
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : dialog;
        QTest::keyClick(target, Qt::Key(key));
        QVERIFY(QTest::qWaitFor([&] { return !screen.findChild<CropDialog *>(); }));
        QTEST(saved.has_value(), "saved");
        if (saved)
            QCOMPARE(*saved, picture.size());
    }
};

QTEST_MAIN(ImageCropViewTest)
#include "ImageCropViewTest.moc"
