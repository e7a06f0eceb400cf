// SPDX-License-Identifier: Apache-2.0
// What a desktop program is expected to do: come back where it was (within
// the screen), quit on Ctrl+Q (also by way of saving unsaved changes), tell
// its version and licences.
#include "FakeConnectivity.h"
#include "MainAppWindow.h"
#include "OvrintaVersion.h"
#include "composition/AboutDialog.h"
#include "composition/AppEntry.h"
#include "composition/DashboardPages.h"
#include "composition/DashboardScreen.h"
#include "composition/MyApp.h"
#include "label/dialogs/UnsavedChangesDialog.h"
#include "label/screen/ClickableButtonContainer.h"
#include "label/screen/DashboardOption.h"
#include "label/screen/LabelPrintScreen.h"
#include "shell/AppStateRegistry.h"
#include "shell/KeyValueStore.h"
#include "shell/LanguageProvider.h"
#include "shell/NavigationStack.h"
#include "shell/Providers.h"
#include "shell/WindowFrame.h"
#include "templates/LocalDataBaseSave.h"
#include "templates/SaveInputDialog.h"
#include "templates/TemplateDatabaseHelper.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <chrono>
#include <memory>

namespace {

// Must match the screen that main() describes; the expected positions below are worked out from
// it.
const QRect screenArea(0, 0, 1440, 900);
const QSize minimum(AppEntry::windowWidth, AppEntry::windowHeight);

// The page choice opens the dialog as a descendant of the dashboard's window, where it is then
// looked up. The result is null if none was opened, so callers verify it.
AboutDialog *openAboutDialog(DashboardScreen &dashboard)
{
    dashboard.choose(int(DashboardPage::Version));
    return dashboard.window()->findChild<AboutDialog *>();
}

} // namespace

class DesktopMannersTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase()
    {
        QVERIFY(home_.isValid());
        // Sends what is stored under the user's data folder to a temporary one, so that a run
        // neither reads nor changes real settings. It has to be set before the first window and
        // store are made.
        qputenv("XDG_DATA_HOME", QFile::encodeName(home_.path()));
        installFakeConnectivity(ConnectionKind::None);
        // Stops the run early if the screen set up in main() wasn't taken over, since the fixed
        // positions would then all be wrong.
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), screenArea);
    }

    // Runs after every test function and every data row. Without it, a frame saved by one would
    // decide where the next one's window opens.
    void cleanup() { QFile::remove(KeyValueStore::defaultFilePath()); }

    void savedFramesAreFittedIntoTheScreen_data()
    {
        QTest::addColumn<QRect>("saved");
        QTest::addColumn<QRect>("placed");
        QTest::newRow("inside") << QRect(100, 50, 1100, 720) << QRect(100, 50, 1100, 720);
        // The right edge would be at 900 + 1100 = 2000, so x is pulled back to 1440 - 1100 = 340,
        // and y likewise to 900 - 720 = 180. The size is kept.
        QTest::newRow("past the right and bottom edges")
            << QRect(900, 600, 1100, 720) << QRect(340, 180, 1100, 720);
        QTest::newRow("past the left and top edges")
            << QRect(-300, -50, 1100, 720) << QRect(0, 0, 1100, 720);
        // The size is cut to the screen first; after that only the origin fits.
        QTest::newRow("larger than the screen")
            << QRect(-10, 20, 3000, 2000) << QRect(0, 0, 1440, 900);
        // No special case: the same clamping gives 1440 - 1200 = 240 and 900 - 800 = 100.
        QTest::newRow("on a screen no longer there")
            << QRect(5000, 3000, 1200, 800) << QRect(240, 100, 1200, 800);
        // Grown to the minimum and left at 10,10, because 10 + 1050 and 10 + 700 still fit.
        QTest::newRow("below the minimum size")
            << QRect(10, 10, 400, 300) << QRect(10, 10, 1050, 700);
    }

    void savedFramesAreFittedIntoTheScreen()
    {
        QFETCH(QRect, saved);
        QFETCH(QRect, placed);
        QCOMPARE(WindowFrame::fitted(saved, screenArea, minimum), placed);
        // The text form must give back the frame as it was saved; fitting is a separate step.
        QCOMPARE(WindowFrame::fromText(WindowFrame::toText(saved)), saved);
    }

    // A usable text is exactly four plain whole numbers with a positive width and height. "1e3" is
    // refused although it could be read as 1000.
    void unusableSavedFramesAreIgnored_data()
    {
        QTest::addColumn<QString>("text");
        for (const char *text :
             {"", "1,2,3", "1,2,3,4,5", "a,b,c,d", "10,10,0,700", "10,10,1050,-1", "10,10,1e3,700"})
            QTest::newRow(text) << QString::fromLatin1(text);
    }

    void unusableSavedFramesAreIgnored()
    {
        QFETCH(QString, text);
        QVERIFY(!WindowFrame::fromText(text));
        {
            // In a scope of its own, so the store is gone before the program opens the same file.
            KeyValueStore store(KeyValueStore::defaultFilePath());
            store.setString(QLatin1String(WindowFrame::storeKey), text);
        }
        MainAppWindow window;
        AppEntry entry(window);
        // Centred at the start size, as on a first run.
        QCOMPARE(window.size(), minimum);
        // The screen's centre (719, 449) less the window's own (524, 349), both rounded down by
        // QRect.
        QCOMPARE(window.pos(), QPoint(195, 100));
    }

    void theWindowComesBackWhereItWasWithinTheScreen()
    {
        {
            // Nothing saves the frame explicitly here: it has to be kept by the time both objects
            // are gone at the end of the block. The next block then starts as a new run would.
            MainAppWindow window;
            AppEntry entry(window);
            window.move(120, 60);
            window.resize(1200, 760);
        }
        {
            MainAppWindow window;
            AppEntry entry(window);
            QCOMPARE(window.pos(), QPoint(120, 60));
            QCOMPARE(window.size(), QSize(1200, 760));
            // Moved partly off the screen (as on a larger screen of the last run).
            window.move(1000, 500);
        }
        MainAppWindow window;
        AppEntry entry(window);
        QCOMPARE(window.size(), QSize(1200, 760));
        // The size fits, so only the position changes: 1440 - 1200 = 240 and 900 - 760 = 140.
        QCOMPARE(window.pos(), QPoint(240, 140));
    }

    void ctrlQQuitsAlsoFromADialog_data()
    {
        QTest::addColumn<bool>("withDialog");
        QTest::newRow("main window") << false;
        QTest::newRow("About dialog open") << true;
    }

    void ctrlQQuitsAlsoFromADialog()
    {
        QFETCH(bool, withDialog);
        MainAppWindow window;
        AppEntry entry(window);
        QWidget *target = &window;
        // Declared after the window, so it is destroyed before it. As a child of the window it
        // would otherwise be deleted twice.
        std::unique_ptr<DashboardScreen> dashboard;
        if (withDialog) {
            dashboard = std::make_unique<DashboardScreen>(&window);
            AboutDialog *dialog = openAboutDialog(*dashboard);
            QVERIFY(dialog);
            target = dialog;
        }
        // Shortcuts are only matched in the active window, so the key must wait for activation.
        target->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(target));
        // The program's event loop ends (a guard ends it otherwise).
        QTimer guard;
        // Exit code 1 after 30 seconds turns a program that doesn't quit into a failed comparison
        // instead of a test that hangs.
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
        guard.start(std::chrono::seconds(30));
        // Sent from inside the running loop, because a quit before exec() has no effect and would
        // be lost. With target as context, the call is dropped if that widget is gone.
        QTimer::singleShot(0, target,
                           [target] { QTest::keyClick(target, Qt::Key_Q, Qt::ControlModifier); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!window.isVisible());
    }

    // Ctrl+Q with unsaved changes, Save, a name and Enter: the label is saved
    // and the program ends (the success toast showing over the closed
    // window once kept it alive).
    void quittingWithUnsavedChangesAndSaveEndsTheProgram_data()
    {
        QTest::addColumn<bool>("byCtrlQ"); // else the window's close button
        QTest::newRow("Ctrl+Q") << true;
        QTest::newRow("close button") << false;
    }

    void quittingWithUnsavedChangesAndSaveEndsTheProgram()
    {
        QFETCH(bool, byCtrlQ);
        LabelPrintScreen::setCaptureDelay(0);
        // Carries the row's tag because cleanup() removes only the settings file. With one name
        // for both rows, the second could pass on the label saved by the first.
        const QString name =
            QStringLiteral("Saved on the way out, ") + QString::fromLatin1(QTest::currentDataTag());
        {
            MainAppWindow window;
            AppEntry entry(window);
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            auto *screen = new LabelPrintScreen(50, 30);
            entry.root()->navigationStack()->push(screen);
            // Adding one element is enough to make the label count as changed, so that leaving
            // raises the question.
            screen->workingArea()->addColumn()->entry(ElementKind::Shape)->click();

            if (byCtrlQ)
                QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
            else
                window.close();
            // Both ways of leaving must be held back until the question is answered.
            QVERIFY(window.isVisible());
            QVERIFY(screen->unsavedChangesQuestion());
            screen->unsavedChangesQuestion()->saveButton()->click();
            // The name dialog may come only after the event loop has run, so it is waited for
            // rather than looked up once.
            QTRY_VERIFY(window.findChild<SaveInputDialog *>());
            QLineEdit *box = window.findChild<SaveInputDialog *>()->nameBox();
            // Typing then replaces whatever name the box already holds.
            box->selectAll();
            QTest::keyClicks(box, name);

            QTimer guard;
            guard.setSingleShot(true);
            connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
            guard.start(std::chrono::seconds(30));
            // Enter completes the save and with it the quit, so it too must arrive inside exec().
            QTimer::singleShot(0, box, [box] { QTest::keyClick(box, Qt::Key_Return); });
            QCOMPARE(QCoreApplication::exec(), 0);
            QVERIFY(!window.isVisible());
        }
        // Opened after the window and its entry are gone, so it sees what was really stored and
        // not what a screen still held.
        TemplateDatabaseHelper database;
        QStringList names;
        for (const MainContainerModelClass &label :
             LocalDataBaseSave(database).retrieveAllMainContainers())
            names.append(label.containerName);
        QVERIFY2(names.contains(name), qPrintable(names.join(QStringLiteral(", "))));
    }

    // Set up by the program's start for every screen: a number field passed
    // over by the wheel keeps its value and the area around it scrolls.
    void theWheelPassesOverNumberFieldsWithoutTheFocus()
    {
        // Neither object is used below; building AppEntry sets up the wheel rule for the whole
        // application, so it also holds for the separate scroll area.
        MainAppWindow window;
        AppEntry entry(window);
        QScrollArea area;
        auto *column = new QWidget;
        column->setMinimumHeight(1500);
        auto *field = new QSpinBox(column);
        // In the middle of the spin box's default range of 0 to 99, so a step in either direction
        // would show.
        field->setValue(50);
        (new QVBoxLayout(column))->addWidget(field);
        area.setWidget(column);
        area.resize(300, 200);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        const QPoint middle = field->rect().center();
        // An angle of -120 is one notch downwards. A field that took it would go from 50 to 49.
        QWheelEvent notch(middle, field->mapToGlobal(middle), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // Goes through the application, as a real event does: a wheel event that the field doesn't
        // accept is passed on to its parents until the scroll area takes it.
        QApplication::sendEvent(field, &notch);
        QCOMPARE(field->value(), 50);
        QVERIFY(area.verticalScrollBar()->value() > 0);
    }

    void theAboutDialogShowsVersionAndLicences_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("closeText");
        // The version is joined on by the preprocessor, so OVRINTA_VERSION has to be a string
        // literal.
        QTest::newRow("English") << LanguageProvider::english << "About Ovrinta"
                                 << "Version: " OVRINTA_VERSION << "Close";
        QTest::newRow("Chinese") << LanguageProvider::chinese << "关于 Ovrinta"
                                 << "版本: " OVRINTA_VERSION << "关闭";
    }

    void theAboutDialogShowsVersionAndLicences()
    {
        QFETCH(QString, language);
        // No AppEntry is built in this test, so it makes the registry itself, before Providers is
        // used.
        AppStateRegistry registry;
        // Set before the dashboard and the dialog are built, so that both start in the language
        // under test.
        Providers::languageProvider().changeLocale(language);
        QWidget window;
        DashboardScreen dashboard(&window);
        AboutDialog *dialog = openAboutDialog(dashboard);
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QTEST(dialog->windowTitle(), "title");
        QTEST(dialog->findChild<QLabel *>(QStringLiteral("aboutVersion"))->text(), "version");
        QTEST(dialog->findChild<QPushButton *>(QStringLiteral("aboutClose"))->text(), "closeText");

        // Each licence's own text, as it lies beside what it covers.
        const QStringList expected{"Apache License", "SIL OPEN FONT LICENSE Version 1.1",
                                   "Apache License"};
        QTabWidget *tabs = dialog->licenceTabs();
        // Checked before the loop because i also indexes expected, which has three entries; a
        // failed QCOMPARE leaves the function.
        QCOMPARE(tabs->count(), 3);
        for (int i = 0; i < tabs->count(); ++i) {
            QCOMPARE(tabs->tabText(i), QString::fromUtf8(AboutDialog::licences[i].caption));
            const QString text = qobject_cast<QPlainTextEdit *>(tabs->widget(i))->toPlainText();
            QVERIFY2(text.contains(expected[i]), qPrintable(text.left(200)));
        }
        dialog->findChild<QPushButton *>(QStringLiteral("aboutClose"))->click();
        // The dialog may be deleted only after the click has returned, hence the wait.
        QTRY_VERIFY(!dashboard.window()->findChild<AboutDialog *>());
        // The locale outlives this function, so it is put back for whatever runs next.
        Providers::languageProvider().changeLocale(LanguageProvider::english);
    }

  private:
    // Kept as a member because the folder is deleted with it and every test stores its files
    // there.
    QTemporaryDir home_;
};

// A screen of 1440 × 900 (the offscreen platform's own is 800 × 600, smaller
// than the window's minimum).
int main(int argc, char *argv[])
{
    // Written by hand instead of QTEST_MAIN because the platform plugin reads its configuration
    // while QApplication is constructed. The file must be complete and closed, and the variable
    // set, before that.
    QTemporaryDir config;
    const QString file = config.filePath(QStringLiteral("screens.json"));
    QFile screens(file);
    if (!screens.open(QIODevice::WriteOnly))
        return 1;
    screens.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1440,
                  "height": 900, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    screens.close();
    qputenv("QT_QPA_PLATFORM", QFile::encodeName(QStringLiteral("offscreen:configfile=") + file));
    QApplication app(argc, argv);
    DesktopMannersTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktop_manners.moc"
