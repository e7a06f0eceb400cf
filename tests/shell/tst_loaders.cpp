// SPDX-License-Identifier: Apache-2.0
#include "shell/DLoaders.h"
#include "shell/LanguageDialog.h"
#include "shell/ProgressDialog.h"
#include "shell/Theme.h"
#include "shell/ToastOverlay.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMainWindow>
#include <QMovie>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// Raises toasts and progress dialogs through the shell's helpers on real windows, then checks
// their text, colour, place and lifetime. Before each test init() builds a new 1050 by 700 window
// and sets the toast duration back to 3000 ms, because that duration is static state which some
// tests shorten. A test calls DLoaders with some widget inside a window and then searches that
// window, at any depth, for ToastEntry children. Toasts end on timers, so the tests about their
// end keep the event loop running and wait for the objects to be deleted.
QList<ToastEntry *> toastsOf(QWidget &window)
{
    return window.findChildren<ToastEntry *>();
}

} // namespace

class LoadersTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase()
    {
        // The built-in duration can only be read here: init() runs before the first test and sets
        // the same 3000 ms itself, so a later check would prove nothing.
        QCOMPARE(DLoaders::toastDuration(), 3000ms);
        Theme::install(*qApp);
    }

    void init()
    {
        window_ = std::make_unique<QWidget>();
        window_->resize(1050, 700);
        window_->show();
        // The duration outlives the window. Without this line the 600 ms or 200 ms of an earlier
        // test would carry over into the next one.
        DLoaders::setToastDuration(3000ms);
    }

    // Deleting the window also deletes its child widgets, among them any toast still up, so the
    // counts of the next test start from zero.
    void cleanup() { window_.reset(); }

    void kindsAndLines_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("secondLine");
        QTest::addColumn<QColor>("background");
        QTest::newRow("success with message") << 0 << "details" << true << Theme::success;
        QTest::newRow("success, empty message") << 0 << "" << false << Theme::success;
        // The warning call takes a title only. The text "ignored" never leaves the table, and no
        // second line is expected.
        QTest::newRow("warning") << 1 << "ignored" << false << Theme::warning;
        QTest::newRow("error with message") << 2 << "details" << true << Theme::error;
        QTest::newRow("error, empty message") << 2 << "" << false << Theme::error;
    }

    void kindsAndLines()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(bool, secondLine);
        QFETCH(QColor, background);
        // The toast is raised from a child but searched for below the window. The window owns this
        // widget, so cleanup() frees it.
        auto *context = new QWidget(window_.get());
        switch (kind) {
        case 0:
            DLoaders::showSuccessToast(context, QStringLiteral("Title"), message);
            break;
        case 1:
            DLoaders::showWarningToast(context, QStringLiteral("Title"));
            break;
        default:
            DLoaders::showErrorToast(context, QStringLiteral("Title"), message);
            break;
        }
        const auto toasts = toastsOf(*window_);
        QCOMPARE(toasts.size(), 1);
        ToastEntry *toast = toasts.first();
        QCOMPARE(toast->title(), QStringLiteral("Title"));
        QCOMPARE(toast->showsMessage(), secondLine);
        QCOMPARE(toast->backgroundColor(), background);
        // A second line makes the box taller; without one it is a single row.
        if (secondLine)
            QCOMPARE(toast->message(), message);
    }

    void placedAboveTheBottomBetweenMargins()
    {
        DLoaders::showSuccessToast(window_.get(), QStringLiteral("Saved"));
        ToastEntry *toast = toastsOf(*window_).value(0);
        QVERIFY(toast);
        // The side margin is a tenth of the window's width: 1050 / 10 = 105, which leaves 1050 - 2
        // * 105 = 840 for the toast. At a width of 1440 the margin becomes 144.
        QCOMPARE(toast->geometryInWindow().left(), 105);
        QCOMPARE(toast->geometryInWindow().width(), 840);
        // QRect::bottom() is the last row inside the rectangle, so one is added to get the edge.
        // That edge lies 50 above the window's lower border, at 650.
        QCOMPARE(toast->geometryInWindow().bottom() + 1, 700 - 50);
        QVERIFY(toast->isVisible());

        window_->resize(1440, 900);
        QCOMPARE(toast->geometryInWindow().left(), 144);
        QCOMPARE(toast->geometryInWindow().bottom() + 1, 900 - 50);
        // The place is given relative to the window, so moving the window must not change it.
        window_->move(window_->pos() + QPoint(30, 20));
        QCOMPARE(toast->geometryInWindow().left(), 144);
        QCOMPARE(toast->geometryInWindow().bottom() + 1, 900 - 50);
    }

    void toastsOverlapAndEachEndsOnItsOwnTime()
    {
        DLoaders::setToastDuration(600ms);
        QElapsedTimer clock;
        clock.start();
        DLoaders::showSuccessToast(window_.get(), QStringLiteral("first"));
        // Half of the 600 ms duration, so that the first toast is still up when the second one
        // appears.
        QTest::qWait(300);
        // Read before the toast is raised. The span measured from here includes the call itself,
        // so it cannot come out shorter than the toast's real life.
        const qint64 secondShownAt = clock.elapsed();
        DLoaders::showErrorToast(window_.get(), QStringLiteral("second"));

        auto toasts = toastsOf(*window_);
        QCOMPARE(toasts.size(), 2);
        // The two are told apart by title, so the test does not depend on the order of the search
        // result. QPointer turns null once a toast is deleted.
        QPointer<ToastEntry> first =
            toasts[0]->title() == QLatin1String("first") ? toasts[0] : toasts[1];
        QPointer<ToastEntry> second = first == toasts[0] ? toasts[1] : toasts[0];
        QCOMPARE(first->geometry(), second->geometry());
        // The later toast is drawn over the earlier one.
        QVERIFY(window_->children().indexOf(second) > window_->children().indexOf(first));

        // Waits on the toasts' own ends, however late a loaded machine runs
        // the timers: the order and each toast's least lifetime are what count.
        QStringList goneInOrder;
        qint64 firstGoneAt = 0;
        qint64 secondGoneAt = 0;
        connect(first, &QObject::destroyed, this, [&] {
            goneInOrder.append(QStringLiteral("first"));
            firstGoneAt = clock.elapsed();
        });
        connect(second, &QObject::destroyed, this, [&] {
            goneInOrder.append(QStringLiteral("second"));
            secondGoneAt = clock.elapsed();
        });
        // Both handlers write to local variables, so the test has to stay here until both have
        // run. The minute is only an upper limit; the wait ends as soon as two names are in the
        // list.
        QTRY_COMPARE_WITH_TIMEOUT(goneInOrder.size(), 2, 60000);
        QCOMPARE(goneInOrder, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
        QVERIFY(firstGoneAt >= 600);
        QVERIFY(secondGoneAt - secondShownAt >= 600);
    }

    void leavingTheScreenDoesNotEndTheToast()
    {
        DLoaders::setToastDuration(200ms);
        auto *screen = new QWidget(window_.get());
        DLoaders::showWarningToast(screen, QStringLiteral("still here"));
        // Deletes the widget the toast was raised from while the toast is up. A toast owned by
        // that widget would vanish with it, and the count on the next line would be 0.
        delete screen;
        QCOMPARE(toastsOf(*window_).size(), 1);
        QTRY_COMPARE(toastsOf(*window_).size(), 0);
    }

    void aToastRaisedInADialogOutlivesItAboveTheMainWindow_data()
    {
        QTest::addColumn<bool>("popUp");
        QTest::newRow("dialog") << false;
        QTest::newRow("language pop-up") << true;
    }

    // Raised from a widget inside a dialog, the toast goes to the main
    // window's overlay, above the dialog, and stays when the dialog closes.
    void aToastRaisedInADialogOutlivesItAboveTheMainWindow()
    {
        QFETCH(bool, popUp);
        QMainWindow main;
        // A place away from the screen's corner makes window and global coordinates differ, which
        // gives the mapToGlobal() comparison at the end its meaning.
        main.setGeometry(40, 30, 1050, 700);
        main.show();
        QPointer<QDialog> dialog;
        if (popUp) {
            dialog = showLanguageDialog(&main);
        } else {
            dialog = new QDialog(&main);
            // With this attribute close() also deletes the dialog, so the QPointer turns null. The
            // language pop-up has to bring about the same by itself.
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->resize(900, 680);
            dialog->open();
        }
        // Going up from this field, the dialog comes before the main window, so a search that
        // stopped at the nearest window would pick the dialog.
        auto *inside = new QLineEdit(dialog);
        DLoaders::showErrorToast(inside, QStringLiteral("Title"), QStringLiteral("message"));
        QVERIFY(toastsOf(*dialog).isEmpty());
        dialog->close();
        // Qt deletes a dialog closed this way through the event loop, not inside close(), hence
        // the wait.
        QTRY_VERIFY(!dialog);

        const auto toasts = toastsOf(main);
        QCOMPARE(toasts.size(), 1);
        ToastEntry *toast = toasts.first();
        QVERIFY(toast->isVisible());
        QVERIFY(toast->isWindow()); // a window of its own, so no dialog covers it
        const QRect place = toast->geometryInWindow();
        QCOMPARE(place.left(), 105);
        QCOMPARE(place.width(), 840);
        QCOMPARE(place.bottom() + 1, 700 - 50);
        // The toast is a window of its own, so geometry() is in screen coordinates and must match
        // the place in the main window once that is mapped to the screen.
        QCOMPARE(toast->geometry().topLeft(), main.mapToGlobal(place.topLeft()));
    }

    void progressDialogStaysUntilItsOwnerClosesIt()
    {
        ProgressDialog dialog(window_.get(), {400, 400}, QStringLiteral("Printing Page..."),
                              QStringLiteral("Cancel Printing"));
        QSignalSpy clicked(&dialog, &ProgressDialog::buttonClicked);
        dialog.open();
        QVERIFY(dialog.isModal());
        QVERIFY(dialog.movie()->isValid());
        QCOMPARE(dialog.movie()->state(), QMovie::Running);
        QCOMPARE(dialog.size(), QSize(400, 400));

        // Escape would close a plain QDialog. Here it must have no effect, as the work behind the
        // dialog is still going on.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());

        // The click only emits the signal. Whether the dialog then goes away is left to its owner,
        // which calls close() below.
        QTest::mouseClick(dialog.button(), Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QVERIFY(dialog.isVisible());

        dialog.close();
        QVERIFY(!dialog.isVisible());
    }

    void aTinyProgressDialogHoldsThePictureAlone()
    {
        // Without a button text there is no button, and button() returns null. The picture is
        // scaled to fit the width of 50.
        ProgressDialog dialog(window_.get(), {50, 100});
        QVERIFY(!dialog.button());
        QVERIFY(dialog.movie()->scaledSize().width() <= 50);
    }

  private:
    // Holds a window only between init() and cleanup(), so it is still null in initTestCase().
    std::unique_ptr<QWidget> window_;
};

QTEST_MAIN(LoadersTest)
#include "tst_loaders.moc"
