// SPDX-License-Identifier: Apache-2.0
// The print settings panel, the contrast picker and the label print dialog.

#include "printer_bridge/PrinterSettings.h"
#include "TestDoubles.h"
#include "printer_bridge/ContrastPicker.h"
#include "printer_bridge/ContrastWheel.h"
#include "printer_bridge/ModelSelector.h"
#include "printer_bridge/NativeLibrary.h"
#include "printer_bridge/PrintSetupDialog.h"
#include "printer_bridge/PrinterModelCatalogue.h"
#include "printer_bridge/SelectPrinterModelProvider.h"
#include "shell/AppStateRegistry.h"
#include "shell/LanguageProvider.h"
#include "shell/ProgressDialog.h"
#include "shell/Providers.h"
#include "shell/Theme.h"
#include "shell/ToastOverlay.h"
#include "shell/WheelFocusGuard.h"
#include "support/EncodedPicture.h"
#include "support/PrintSettingsReset.h"
#include "support/VirtualPrinterJobs.h"

#include "zarvo_mac.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

namespace {

// One notch of the mouse wheel towards the user over the middle of `target`.
void wheelDown(QWidget *target)
{
    const QPoint middle = target->rect().center();
    QWheelEvent notch(middle, target->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent() returns after delivery, so callers can check the effect at once. Qt passes a
    // wheel event that the target ignores on to its parents, which is how a notch over a control
    // can scroll the area around it.
    QApplication::sendEvent(target, &notch);
}

// One folder for the whole run, created at the first call and removed when the program ends. Tests
// that count job files clear it first, since the jobs of earlier tests would still lie there.
QTemporaryDir &jobFolder()
{
    static QTemporaryDir folder;
    return folder;
}

// Points to the connectivity object that main() hands to setConnectivity(), which owns it from
// then on. Tests go offline and online again by changing its kind.
FixedConnectivity *network = nullptr;

// Finds a child widget by type and object name. A missing one ends the whole run through qFatal(),
// so callers use the result without a null check.
template <typename T> T *part(QWidget &panel, const char *name)
{
    T *widget = panel.findChild<T *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("the panel has no %s", name);
    return widget;
}

// Looks through the top-level windows for a picker that is visible; one that is closed but not yet
// deleted does not count. Returns null when none is open, which tests also use to check that it
// stayed shut.
ContrastPicker *openPicker()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *picker = qobject_cast<ContrastPicker *>(widget); picker && picker->isVisible())
            return picker;
    return nullptr;
}

// Why a print fails.
enum Fault { NoPrinter, UnwritableFolder, StalledPrinter };

} // namespace

// Each test slot gets a new panel from init(), while the providers, the global settings behind
// them and prints_ last for the whole run. Tests reach the controls by object name, work them with
// simulated input, and compare both what the panel shows and the globals: names starting with l
// belong to the label set, those with d to the document set.
class PrinterSettingsTest : public QObject {
    Q_OBJECT

  private slots:
    void init()
    {
        // The reset comes before the panel is built, so the controls start from reset values and
        // not from what the last test left, such as the document mode of
        // documentCountStartsAtTwo().
        resetPrintSettings();
        panel_ = std::make_unique<PrinterSettings>(printerSdk_, models_, [this] { ++prints_; });
        panel_->show();
    }

    // Qt Test calls this after a failed test too, so no panel stays on the screen for the next
    // one.
    void cleanup() { panel_.reset(); }

    void speedStaysBetweenOneAndSix()
    {
        auto *speed = part<QLabel>(*panel_, "speedValue");
        QCOMPARE(speed->text(), QStringLiteral("1"));
        QTest::mouseClick(part<QToolButton>(*panel_, "speedMinus"), Qt::LeftButton);
        QCOMPARE(speed->text(), QStringLiteral("1"));
        // From 1 the fifth click reaches 6; the last two must change nothing.
        for (int i = 0; i < 7; ++i)
            QTest::mouseClick(part<QToolButton>(*panel_, "speedPlus"), Qt::LeftButton);
        QCOMPARE(speed->text(), QStringLiteral("6"));
        QCOMPARE(lPrinterSpeed, 6);
    }

    void copiesButtonsAndTyping()
    {
        auto *copies = part<QLineEdit>(*panel_, "copiesField");
        QTest::mouseClick(part<QToolButton>(*panel_, "copiesMinus"), Qt::LeftButton);
        QCOMPARE(copies->text(), QStringLiteral("1"));
        // With the whole text selected, typing replaces it; otherwise the new digits would join
        // the 1 already there.
        copies->selectAll();
        QTest::keyClicks(copies, QStringLiteral("12"));
        QTest::mouseClick(part<QToolButton>(*panel_, "copiesPlus"), Qt::LeftButton);
        QCOMPARE(copies->text(), QStringLiteral("13"));
        QCOMPARE(sdk_variable::lPrinterCopy().text(), QStringLiteral("13"));

        // Only digits are taken: letters leave the field and the count as they were.
        copies->selectAll();
        QTest::keyClicks(copies, QStringLiteral("ab"));
        QCOMPARE(copies->text(), QStringLiteral("13"));
        QCOMPARE(lPrinterCopyCount, 13);
        QCOMPARE(copiesFromText(sdk_variable::lPrinterCopy().text()), 13);
        copies->selectAll();
        // The x is refused and the selected 13 stays, the 2 then replaces it, and the y is refused
        // again.
        QTest::keyClicks(copies, QStringLiteral("x2y"));
        QCOMPARE(copies->text(), QStringLiteral("2"));
        QCOMPARE(copiesFromText(sdk_variable::lPrinterCopy().text()), 2);

        copies->selectAll();
        QTest::keyClicks(copies, QStringLiteral("9999"));
        QCOMPARE(copies->text(), QStringLiteral("999")); // three characters at most
        QTest::mouseClick(part<QToolButton>(*panel_, "copiesPlus"), Qt::LeftButton);
        QCOMPARE(copies->text(), QStringLiteral("1000")); // the plus button has no bound
    }

    void documentCountStartsAtTwo()
    {
        // Switching the mode after the panel was built also checks that the panel takes up the
        // other set. The document count is 2 behind a text of 1, so one click on plus shows 3.
        printerSdk_.setDocumentPrint(true);
        auto *copies = part<QLineEdit>(*panel_, "copiesField");
        QCOMPARE(copies->text(), QStringLiteral("1"));
        QTest::mouseClick(part<QToolButton>(*panel_, "copiesPlus"), Qt::LeftButton);
        QCOMPARE(copies->text(), QStringLiteral("3"));
        QTest::mouseClick(part<QToolButton>(*panel_, "copiesMinus"), Qt::LeftButton);
        QTest::mouseClick(part<QToolButton>(*panel_, "copiesMinus"), Qt::LeftButton);
        QCOMPARE(copies->text(), QStringLiteral("1"));
    }

    void eachModeShowsItsOwnSet()
    {
        // Changes speed and density in the label set alone. The document set must then show its
        // start values, and the way back must bring the 2 and the 17 up again, all in the same
        // panel.
        QTest::mouseClick(part<QToolButton>(*panel_, "speedPlus"), Qt::LeftButton);
        part<QSlider>(*panel_, "densitySlider")->setValue(17);
        printerSdk_.setDocumentPrint(true);
        QCOMPARE(part<QLabel>(*panel_, "speedValue")->text(), QStringLiteral("1"));
        QCOMPARE(part<QLabel>(*panel_, "densityValue")->text(), QStringLiteral("2"));
        QCOMPARE(part<QSlider>(*panel_, "densitySlider")->value(), 2);
        printerSdk_.setDocumentPrint(false);
        QCOMPARE(part<QLabel>(*panel_, "speedValue")->text(), QStringLiteral("2"));
        QCOMPARE(part<QLabel>(*panel_, "densityValue")->text(), QStringLiteral("17"));
        QCOMPARE(lPrinterDensity, 17);
        QCOMPARE(dPrinterDensity, 2);
    }

    // The settings column scrolls under the wheel; a setting changes only
    // once its control has the focus.
    void theWheelScrollsTheColumnAndChangesNoSettingWithoutTheFocus()
    {
        // The guard is given the whole application, and this test does not take it off again.
        installWheelFocusGuard(*qApp);
        QScrollArea column;
        column.setWidgetResizable(true);
        // A second panel with an empty print action; the scroll area owns it from setWidget() on.
        auto *panel = new PrinterSettings(printerSdk_, models_, {});
        // Far taller than the 300 pixels of the column, so there is always something to scroll.
        panel->setMinimumHeight(1200);
        column.setWidget(panel);
        column.resize(420, 300);
        column.show();
        QVERIFY(QTest::qWaitForWindowExposed(&column));
        auto *slider = part<QSlider>(*panel, "densitySlider");
        slider->setValue(10);
        auto *selector = panel->findChild<ModelSelector *>();
        QVERIFY(selector);
        // With two entries and the first one chosen, a notch that reached the selector would have
        // a second entry to move to.
        selector->addItems({QStringLiteral("T1"), QStringLiteral("T2")});
        selector->setCurrentIndex(0);
        // QComboBox emits activated only for a choice by the user, so the setCurrentIndex() above
        // would not have counted either.
        QSignalSpy picked(selector, &QComboBox::activated);

        for (QWidget *control :
             {static_cast<QWidget *>(slider), static_cast<QWidget *>(selector)}) {
            // Back to the top for each control, or the scroll caused by the first would satisfy
            // the check for the second.
            column.verticalScrollBar()->setValue(0);
            wheelDown(control);
            QVERIFY2(column.verticalScrollBar()->value() > 0, control->metaObject()->className());
        }
        QCOMPARE(lPrinterDensity, 10);
        QCOMPARE(selector->currentIndex(), 0);
        QCOMPARE(picked.size(), 0);
        // Nor does the wheel give them the focus on its way.
        QVERIFY((selector->focusPolicy() & Qt::WheelFocus) != Qt::WheelFocus);

        // Only a widget in the active window can hold the keyboard focus, so the focus checks wait
        // for activation.
        column.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&column));
        // A focus the window gave by itself is not enough; Tab to it is.
        slider->setFocus(Qt::ActiveWindowFocusReason);
        wheelDown(slider);
        QCOMPARE(lPrinterDensity, 10);
        // Focusing a widget that already has the focus sends no new focus event, so without this
        // the Tab reason would never arrive.
        slider->clearFocus();
        slider->setFocus(Qt::TabFocusReason);
        QVERIFY(slider->hasFocus());
        wheelDown(slider);
        // Only the direction is checked, because how far a slider moves for one notch depends on
        // the wheel settings of the desktop.
        QVERIFY(lPrinterDensity < 10);
    }

    void contrastWheelSetsTheContrastAsItTurns()
    {
        auto *box = part<QPushButton>(*panel_, "contrastBox");
        QCOMPARE(box->text(), QStringLiteral("128"));
        QTest::mouseClick(box, Qt::LeftButton);
        ContrastPicker *picker = openPicker();
        QVERIFY(picker);
        QCOMPARE(picker->size(), QSize(400, 300));
        QCOMPARE(picker->wheel()->value(), 128);
        // 72 steps down from 128 give 200. The contrast is compared before the picker's button is
        // clicked, since each step of the wheel takes effect at once.
        for (int i = 0; i < 72; ++i)
            QTest::keyClick(picker->wheel(), Qt::Key_Down);
        QCOMPARE(printerSdk_.printerContrast(), 200);
        QTest::mouseClick(picker->findChild<QPushButton *>(), Qt::LeftButton);
        QTRY_VERIFY(!openPicker());
        QCOMPARE(box->text(), QStringLiteral("200"));

        // Closed any other way, the picker keeps what the wheel showed last.
        QTest::mouseClick(box, Qt::LeftButton);
        picker = openPicker();
        QVERIFY(picker);
        QCOMPARE(picker->wheel()->value(), 200);
        // Home jumps to the lowest number, 1. After reject() that 1 is still the label contrast,
        // while the document contrast keeps its 128.
        QTest::keyClick(picker->wheel(), Qt::Key_Home);
        picker->reject();
        QCOMPARE(lPrinterContrast, 1);
        QCOMPARE(dPrinterContrast, 128);
    }

    void wheelTurnsByMouseWheelAndDrag()
    {
        ContrastWheel wheel(250);
        // At a height of 150 the middle of the wheel is at y = 75, the point from which the click
        // further down is measured.
        wheel.resize(160, 150);
        wheel.setValue(128);
        QSignalSpy changes(&wheel, &ContrastWheel::valueChanged);
        // An angle of -240 is two notches of 120 in one event, so the value goes from 128 to 130.
        QWheelEvent notchDown(QPointF(80, 75), QPointF(), QPoint(), QPoint(0, -240), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&wheel, &notchDown);
        QCOMPARE(wheel.value(), 130);
        // Dragging three rows up brings three higher numbers to the middle.
        QTest::mousePress(&wheel, Qt::LeftButton, {}, QPoint(80, 120));
        // A drag counts in whole rows between press and pointer: three rows up from y = 120 turn
        // 130 into 133.
        QTest::mouseMove(&wheel, QPoint(80, 120 - 3 * ContrastWheel::kRowHeight));
        QTest::mouseRelease(&wheel, Qt::LeftButton, {},
                            QPoint(80, 120 - 3 * ContrastWheel::kRowHeight));
        QCOMPARE(wheel.value(), 133);
        // A click on the row below the middle chooses it.
        QTest::mouseClick(&wheel, Qt::LeftButton, {}, QPoint(80, 75 + ContrastWheel::kRowHeight));
        QCOMPARE(wheel.value(), 134);
        QTest::keyClick(&wheel, Qt::Key_End);
        QCOMPARE(wheel.value(), 250);
        // Down at the upper end neither goes past 250 nor wraps round to the first number.
        QTest::keyClick(&wheel, Qt::Key_Down);
        QCOMPARE(wheel.value(), 250);
        // The double notch, the drag, the click and End give one signal each; the Down at 250
        // gives none.
        QCOMPARE(changes.count(), 4);
    }

    void printButtonRunsTheGivenAction()
    {
        QTest::mouseClick(part<QPushButton>(*panel_, "printButton"), Qt::LeftButton);
        // prints_ is never set back between tests, so 1 is right only as long as no other test
        // clicks the print button of panel_.
        QCOMPARE(prints_, 1);
    }

    void printDialogPrintsBehindAProgressDialogThenCloses()
    {
        // The delay leaves time between the click and the print, in which the progress dialog can
        // be looked at and the folder is still empty.
        PrintSetupDialog::setPrintDelay(std::chrono::milliseconds(20));
        VirtualPrinterJobs jobs(jobFolder().path());
        jobs.clear();
        // Two copies, which the virtual printer is expected to leave as two job files.
        sdk_variable::lPrinterCopy().setText(QStringLiteral("2"));
        PrintSetupDialog dialog(whitePng(400, 240), 50, 30);
        // open() returns at once, unlike exec(), so the test can go on to click and check while
        // the dialog is up.
        dialog.open();
        QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("preview"))->pixmap().width() > 0);
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("printButton")),
                          Qt::LeftButton);
        // The label print's progress dialog: 50 × 100, the picture alone.
        auto *progress = dialog.findChild<ProgressDialog *>();
        QVERIFY(progress);
        QVERIFY(progress->isVisible());
        QCOMPARE(progress->size(), QSize(50, 100));
        QVERIFY(progress->caption().isEmpty());
        QVERIFY(!progress->button());
        // No events have been processed since the click, so the print has not begun; the waiting
        // checks below let it run.
        QVERIFY(jobs.files().isEmpty());
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QTRY_COMPARE(jobs.files().size(), 2);
    }

    void failedPrintEndsInOneErrorToastOverTheWindowBelow_data()
    {
        QTest::addColumn<QString>("language");
        // The fault travels as an int, a type the test table knows without registering the enum.
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("title");
        const QString english = LanguageProvider::english;
        const QString chinese = LanguageProvider::chinese;
        QTest::newRow("no printer, English") << english << int(NoPrinter) << "No printer is open";
        QTest::newRow("no printer, Chinese") << chinese << int(NoPrinter) << "未打开打印机";
        QTest::newRow("unwritable folder, English")
            << english << int(UnwritableFolder) << "Printing did not complete";
        QTest::newRow("unwritable folder, Chinese")
            << chinese << int(UnwritableFolder) << "打印未完成";
        // Out of paper: the write holds until it times out.
        QTest::newRow("stalled printer, English")
            << english << int(StalledPrinter) << "Printing did not complete";
        QTest::newRow("stalled printer, Chinese") << chinese << int(StalledPrinter) << "打印未完成";
    }

    void failedPrintEndsInOneErrorToastOverTheWindowBelow()
    {
        QFETCH(QString, language);
        QFETCH(int, fault);
        QFETCH(QString, title);
        Providers::languageProvider().changeLocale(language);
        const QString folder = jobFolder().path();
        // Cleared while the path is still a folder, because the unwritable case below puts a file
        // in its place.
        VirtualPrinterJobs(folder).clear();
        // Whatever happens below, the printer is back as it was afterwards.
        struct Restore {
            QString folder;
            // A failed check returns from the slot early, and a destructor runs on that way out
            // too.
            ~Restore()
            {
                Providers::languageProvider().changeLocale(LanguageProvider::english);
                qunsetenv("ZARVO_VIRTUAL_PRINTER_STALL_MS");
                // Only the unwritable case leaves a file at this path. mkpath() has no effect when
                // the folder is still there, so the same lines serve every fault.
                if (QFileInfo(folder).isFile())
                    QFile::remove(folder);
                QDir().mkpath(folder);
                // The same two calls as in main(), in the same order, so later tests have a
                // printer open again after clearData().
                sdk_variable::printerListText();
                sdk_variable::setPrinter(0, 640);
            }
        } restore{folder};
        if (fault == UnwritableFolder) {
            // A plain file takes the place of the folder, so no job file can be created beneath
            // that path.
            QVERIFY(QDir(folder).removeRecursively());
            QFile blocker(folder);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        } else if (fault == NoPrinter) {
            // clearData is looked up by name in the loaded library, and decltype takes its
            // signature from the header. Afterwards no printer is open.
            sdk_variable::myLibrary().function<decltype(&::clearData)>("clearData")();
        } else {
            qputenv("ZARVO_VIRTUAL_PRINTER_STALL_MS", "1500");
        }

        PrintSetupDialog::setPrintDelay(std::chrono::milliseconds(20));
        // With two copies, an error reported once per copy would show up as two toasts instead of
        // one.
        sdk_variable::lPrinterCopy().setText(QStringLiteral("2"));
        // Declared after restore and so destroyed before it: the window and what belongs to it are
        // gone when the printer is set back.
        QWidget window;
        window.resize(800, 600);
        window.show();
        auto *dialog = new PrintSetupDialog(whitePng(400, 240), 50, 30, &window);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("printButton")),
                          Qt::LeftButton);
        // The waiting check allows five seconds by default, which leaves room for the stall of
        // 1500 and the print delay.
        QTRY_COMPARE(window.findChildren<ToastEntry *>().size(), 1);
        const ToastEntry *toast = window.findChildren<ToastEntry *>().constFirst();
        QCOMPARE(toast->title(), title);
        QCOMPARE(toast->backgroundColor(), Theme::error);
        // The title says everything; the toast has no second text.
        QVERIFY(!toast->showsMessage());
        QVERIFY(VirtualPrinterJobs(folder).files().isEmpty());
    }

    // The model selector of the print dialog searches when it has no entries;
    // offline, its toast goes to the main window and outlives the dialog.
    void aToastOfThePrintDialogStaysOnTheMainWindow()
    {
        // Offline, the search that the empty selector starts must end in a toast.
        network->kind = ConnectionKind::None;
        QMainWindow main;
        // A fixed size, because the toast is measured against it: 840 is four fifths of the width
        // of 1050, and its lower edge lies 50 above the bottom at 700.
        main.setGeometry(20, 20, 1050, 700);
        main.show();
        // The QPointer turns null when the dialog is deleted, so the wait below is for the
        // deletion and not just for hiding.
        QPointer<PrintSetupDialog> dialog = new PrintSetupDialog(whitePng(400, 240), 50, 30, &main);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
        dialog->findChild<ModelSelector *>(QStringLiteral("modelSelector"))->showPopup();
        QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("closeButton")),
                          Qt::LeftButton);
        QTRY_VERIFY(!dialog);
        // Back online before the toast is checked, since a failed check leaves the slot at once.
        network->kind = ConnectionKind::Ethernet;

        const QList<ToastEntry *> toasts = main.findChildren<ToastEntry *>();
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts[0]->title(), QStringLiteral("No Internet Connection"));
        QVERIFY(toasts[0]->isVisible());
        QCOMPARE(toasts[0]->geometryInWindow().width(), 840);
        // QRect::bottom() is the last row inside the rectangle, one less than its lower edge,
        // hence the + 1.
        QCOMPARE(toasts[0]->geometryInWindow().bottom() + 1, 700 - 50);
    }

    // Whatever has the focus when the print dialog opens, Enter prints and
    // Escape closes without printing; neither opens the contrast picker.
    void enterPrintsAndEscapeCloses_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("jobCount");
        QTest::newRow("Return") << int(Qt::Key_Return) << 1;
        QTest::newRow("Enter") << int(Qt::Key_Enter) << 1;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0;
    }

    void enterPrintsAndEscapeCloses()
    {
        QFETCH(int, key);
        QFETCH(int, jobCount);
        PrintSetupDialog::setPrintDelay(std::chrono::milliseconds(20));
        VirtualPrinterJobs jobs(jobFolder().path());
        jobs.clear();
        sdk_variable::lPrinterCopy().setText(QStringLiteral("1"));
        PrintSetupDialog dialog(whitePng(400, 240), 50, 30);
        dialog.open();
        // Without an active window there is no focus widget to send the key to.
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // The key goes to the widget that has the focus, not to the dialog, so that widget gets
        // the first chance to take it, as with a real key press.
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        QTest::keyClick(focused, Qt::Key(key));
        QVERIFY(!openPicker());
        QTRY_VERIFY(!dialog.isVisible());
        // The job count also tells the expected result: one job means accepted, none means
        // rejected.
        QCOMPARE(dialog.result(), jobCount ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QTRY_COMPARE(jobs.files().size(), jobCount);
    }

    void closeButtonClosesWithoutPrinting()
    {
        // Bytes that are no picture must not keep the dialog from opening and closing.
        PrintSetupDialog dialog(QByteArray("not a picture"), 50, 30);
        dialog.open();
        QTest::mouseClick(dialog.findChild<QToolButton *>(QStringLiteral("closeButton")),
                          Qt::LeftButton);
        // Checked without waiting: the click itself has to close the dialog.
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

  private:
    // Members are destroyed in reverse order, so the registry outlives the providers, and the
    // panel goes before the providers it was built with.
    AppStateRegistry registry_;
    PrinterSdkProvider printerSdk_;
    // The catalogue answers every request with an empty list, so these tests need no server.
    SelectPrinterModelProvider models_{
        std::make_unique<PrintModelRepository>(std::make_unique<ScriptedCatalogue>(QJsonArray()))};
    std::unique_ptr<PrinterSettings> panel_;
    int prints_ = 0;
};

int main(int argc, char **argv)
{
    // Set before the first call into the printer library below, so that it finds the virtual
    // printer and the folder for its jobs.
    qputenv("ZARVO_VIRTUAL_PRINTER", QFile::encodeName(jobFolder().path()));
    // A value inherited from the shell must not reach the tests.
    qunsetenv("ZARVO_VIRTUAL_PRINTER_PID");
    QApplication app(argc, argv);
    auto connectivity = std::make_unique<FixedConnectivity>();
    // The pointer is taken before the move, after which the local unique_ptr is empty.
    network = connectivity.get();
    setConnectivity(std::move(connectivity));
    // The printers are listed first, then the one at index 0 is opened. Tests expect it to be
    // open, and the one that closes it repeats both calls.
    sdk_variable::printerListText();
    sdk_variable::setPrinter(0, 640);
    PrinterSettingsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PrinterSettingsTest.moc"
