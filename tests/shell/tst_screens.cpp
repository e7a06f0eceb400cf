// SPDX-License-Identifier: Apache-2.0
#include "FakeConnectivity.h"
#include "MainAppWindow.h"
#include "composition/AppEntry.h"
#include "composition/DashboardScreen.h"
#include "composition/MyApp.h"
#include "composition/SplashScreen.h"
#include "shell/AppStateRegistry.h"
#include "shell/CommonRowWidget.h"
#include "shell/DTexts.h"
#include "shell/LanguageDialog.h"
#include "shell/LanguageProvider.h"
#include "shell/MenuItem.h"
#include "shell/NavigationPane.h"
#include "shell/NavigationStack.h"
#include "shell/Providers.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Drives the program's screens as a user would: from the splash screen and its connection check to
// the dashboard, its side pane, the language dialog and the main window. The tests share a
// registry that init() makes anew and sets to English, so the texts they compare do not depend on
// the machine's language. A fake stands in for the network and counts how often it is asked. Moves
// between screens go through NavigationStack, whose depth and top widget show where the user has
// got to.
QStringList paneTitles(const DashboardScreen &dashboard)
{
    QStringList titles;
    for (int i = 0; i < dashboard.pane()->count(); ++i)
        titles.append(dashboard.pane()->item(i)->text());
    return titles;
}

} // namespace

class ScreensTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase()
    {
        QVERIFY(home_.isValid());
        // Points the user's data folder at a temporary one before init() builds the first
        // registry, so that the tests leave the real data folder alone.
        qputenv("XDG_DATA_HOME", QFile::encodeName(home_.path()));
    }

    void init()
    {
        registry_ = std::make_unique<AppStateRegistry>();
        // Needs the registry made on the line before, as the language object is looked up through
        // it.
        Providers::languageProvider().changeLocale(LanguageProvider::english);
    }

    void cleanup()
    {
        registry_.reset();
        // Runs after each test, including those that installed no fake, so the next test does not
        // meet the connection of the last one.
        setConnectivity(nullptr);
    }

    void withoutConnectionTheSplashWaitsForGetStarted()
    {
        FakeConnectivity &network = installFakeConnectivity(ConnectionKind::None);
        NavigationStack root(new SplashScreen);
        auto *splash = qobject_cast<SplashScreen *>(root.top());
        root.show();
        // The first check follows show() and need not have run when that call returns, so the test
        // waits for the count.
        QTRY_COMPARE(network.asked, 1);
        QVERIFY(!splash->hasConnection());

        // Takes the last label found in the splash screen. A label added behind the message would
        // be picked here instead.
        auto *message = splash->findChildren<QLabel *>().last();
        QCOMPARE(message->text(), DTexts(LanguageProvider::english).inMessage());
        QVERIFY(message->isVisible());
        QVERIFY(!splash->findChild<QProgressBar *>()->isVisible());

        // Nothing moves on by itself.
        QTest::qWait(100);
        // A pause with the event loop running gives a wrongly started run the chance to show
        // itself. Depth 1 means that the splash is still alone on the stack.
        QCOMPARE(root.depth(), 1);

        // Still offline: "Get Started" checks again and keeps the message.
        auto *getStarted = splash->findChild<QPushButton *>(QStringLiteral("getStarted"));
        QCOMPARE(getStarted->text(), QStringLiteral("Get Started"));
        getStarted->click();
        // Read without waiting: the button's check has to run inside click(), and it brings the
        // count from 1 to 2.
        QCOMPARE(network.asked, 2);
        QVERIFY(message->isVisible());
        QTest::qWait(100);
        QCOMPARE(root.depth(), 1);

        // The connection is back: the next press leads to the dashboard.
        network.setKind(ConnectionKind::Wifi);
        QSignalSpy opened(&root, &NavigationStack::topChanged);
        getStarted->click();
        QVERIFY(splash->hasConnection());
        QVERIFY(!message->isVisible());
        QVERIFY(splash->findChild<QProgressBar *>()->isVisible());
        // (QTRY_* would wake only every 10 ms: 500 timer steps of 1 ms each.)
        QVERIFY(opened.wait(10000));
        // The dashboard is put on top of the splash and does not replace it, so the depth goes
        // from 1 to 2.
        QCOMPARE(root.depth(), 2);
        QVERIFY(qobject_cast<DashboardScreen *>(root.top()));
        QCOMPARE(root.widget(0), splash); // the splash stays below
    }

    void theProgressRunFillsEarlyAndOpensTheDashboardOnce()
    {
        // With a connection from the start the run begins by itself after show(), without a press
        // of the button.
        installFakeConnectivity(ConnectionKind::Ethernet);
        NavigationStack root(new SplashScreen);
        auto *splash = qobject_cast<SplashScreen *>(root.top());
        auto *bar = splash->findChild<QProgressBar *>();
        QList<double> values;
        // The bar holds whole numbers, so the handler reads the splash's own fractional value. The
        // signal comes only when the bar's number changes, so the list has one entry for each
        // visible step and not for each timer tick.
        connect(bar, &QProgressBar::valueChanged, this,
                [&] { values.append(splash->progressValue()); });
        QSignalSpy opened(&root, &NavigationStack::topChanged);
        root.show();
        // A second press during the run does not start a second one.
        QVERIFY(QTest::qWaitFor([&] { return splash->progressValue() > 0; }));
        splash->findChild<QPushButton *>(QStringLiteral("getStarted"))->click();
        QVERIFY(opened.wait(10000));
        // A second run would put another dashboard on the stack and emit the signal again. The 100
        // ms leave room for that to show.
        QVERIFY(!opened.wait(100));
        QCOMPARE(root.depth(), 2);
        // The value goes on to 4.99, although the bar stands at its maximum. QCOMPARE allows a
        // small relative difference between doubles, so a rounding error from adding up steps does
        // no harm here.
        QCOMPARE(splash->progressValue(), 4.99);
        QCOMPARE(bar->value(), bar->maximum());
        // Unlike QCOMPARE, contains() compares doubles exactly. The value has to be 0.5 to the
        // last bit, which adding 0.01 fifty times would not give.
        QVERIFY(values.contains(0.5));
        QVERIFY(values.contains(1.0));
    }

    void thePaneListsItsItemsAndTheVersion()
    {
        DashboardScreen dashboard;
        QCOMPARE(dashboard.selectedIndex(), 0);
        // The order matters to the other tests as well, which reach the items by index: 3 is the
        // image page, 4 the language settings and 5 the version.
        QCOMPARE(paneTitles(dashboard),
                 (QStringList{"New Label", "Local Template", "Document Print", "Image Print",
                              "Language Settings", "Version: 1.1.0"}));
        QVERIFY(dashboard.pane()->item(0)->isChecked());
        // Pages are recognised by object name, which stays the same when the language changes
        // their titles.
        QCOMPARE(dashboard.currentPage()->objectName(), QStringLiteral("newLabelPage"));

        dashboard.pane()->item(2)->click();
        QCOMPARE(dashboard.selectedIndex(), 2);
        QCOMPARE(dashboard.currentPage()->objectName(), QStringLiteral("documentPrintPage"));
        QVERIFY(!dashboard.pane()->item(0)->isChecked());

        dashboard.pane()->item(5)->click();
        QCOMPARE(dashboard.currentPage()->objectName(), QStringLiteral("versionPage"));
    }

    void switchingLanguageRetitlesThePaneAndKeepsTheSelection()
    {
        DashboardScreen dashboard;
        dashboard.show();
        // Selects an item other than the first, so that a pane which fell back to index 0 on the
        // language change would be noticed.
        dashboard.pane()->item(3)->click();

        LanguageDialog *dialog = showLanguageDialog(&dashboard);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->englishRow()->text(), QStringLiteral("English"));
        QCOMPARE(dialog->chineseRow()->text(), QStringLiteral("中文 (Chinese)"));
        // The dialog goes away by itself after the choice. The QPointer lets the test wait for
        // that without touching a deleted object.
        QPointer<LanguageDialog> watched = dialog;
        dialog->chineseRow()->click();
        QTRY_VERIFY(!watched);

        QCOMPARE(Providers::languageProvider().locale(), QStringLiteral("zh"));
        // Read from the dashboard that was already open, so its items must take the new titles
        // without the screen being built again.
        QCOMPARE(paneTitles(dashboard), (QStringList{"新标签", "本地模板", "文档打印", "图片打印",
                                                     "语言设置", "版本: 1.1.0"}));
        QCOMPARE(dashboard.selectedIndex(), 3);
        QVERIFY(dashboard.pane()->item(3)->isChecked());
    }

    void theLanguageItemShowsAnEmptyPageAndTheDialog()
    {
        QMainWindow window;
        auto *dashboard = new DashboardScreen;
        window.setCentralWidget(dashboard);
        window.show();
        dashboard->pane()->item(4)->click();
        QCOMPARE(dashboard->selectedIndex(), 4);
        QCOMPARE(dashboard->currentPage()->objectName(), QStringLiteral("languageSettingsPage"));
        // Found by a search below the window, so the dialog has to have the window or one of its
        // children as an ancestor.
        auto *dialog = window.findChild<LanguageDialog *>();
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(dialog->width() >= 100);

        // Closed without a choice: nothing changes.
        QSignalSpy changed(&Providers::languageProvider(), &ObservableState::changed);
        dialog->reject();
        QCOMPARE(changed.count(), 0);
        QCOMPARE(dashboard->selectedIndex(), 4);
        QVERIFY(dashboard->pane()->item(4)->isChecked());
    }

    void screensOpenedFromAPageGoOnTheDashboardsStack()
    {
        DashboardScreen dashboard;
        QWidget *page = dashboard.currentPage();
        // Looks up the stack from a widget inside it. This lets a page open a further screen
        // without being handed the stack.
        NavigationStack *stack = NavigationStack::of(page);
        QCOMPARE(stack, dashboard.navigationStack());

        auto *screen = new QWidget;
        stack->push(screen);
        QCOMPARE(stack->top(), screen);
        QCOMPARE(NavigationStack::of(screen), stack);
        // The stack owns what is pushed, so pop() must also delete the screen. The deletion may
        // wait for the event loop, hence the QTRY below.
        QPointer<QWidget> watched = screen;
        stack->pop();
        QTRY_VERIFY(!watched);
        QCOMPARE(stack->depth(), 1);
        stack->pop(); // the home page stays
        QCOMPARE(stack->depth(), 1);
    }

    void menuItemAndRowRunTheirAction()
    {
        int menuTaps = 0;
        MenuItem item(QIcon(), QStringLiteral("Save"), QStringLiteral("Save"), [&] { ++menuTaps; });
        // The item is never shown, so no layout gives it a size. mouseClick() without a position
        // aims at the middle of the widget, which needs a sensible size.
        item.resize(item.sizeHint());
        QSignalSpy tapped(&item, &MenuItem::tapped);
        QTest::mouseClick(&item, Qt::LeftButton);
        QCOMPARE(menuTaps, 1);
        QCOMPARE(tapped.count(), 1);
        QCOMPARE(item.tooltip(), QStringLiteral("Save"));
        QCOMPARE(item.cursor().shape(), Qt::PointingHandCursor);

        int rowTaps = 0;
        CommonRowWidget row(QStringLiteral("Add Row"),
                            QStringLiteral(":/assets/icons/label_section/table/insert_row.png"),
                            [&] { ++rowTaps; });
        row.resize(400, 40);
        // A pixmap whose resource path is not found is null, so this also shows that the icon is
        // built into the test program.
        QVERIFY(!row.imageButton()->pixmap().isNull());
        QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(50, 20)); // the caption does nothing
        QCOMPARE(rowTaps, 0);
        QTest::mouseClick(row.imageButton(), Qt::LeftButton);
        QCOMPARE(rowTaps, 1);
    }

    // Qt's own texts (context menus, standard buttons) follow the language.
    void qtsOwnControlsFollowTheLanguage()
    {
        installFakeConnectivity(ConnectionKind::None);
        MyApp root;
        // Makes a new field and menu at each call, because Qt looks up the standard texts when the
        // menu is created. Separators have no text and are left out. What follows a tab is the
        // shortcut, so "&Undo", a tab and "Ctrl+Z" become "&Undo".
        const auto contextMenuTexts = [] {
            QLineEdit field;
            const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
            QStringList texts;
            for (const QAction *action : menu->actions())
                if (!action->isSeparator())
                    texts.append(action->text().section(QLatin1Char('\t'), 0, 0));
            return texts;
        };
        const auto cancelText = [] {
            QDialogButtonBox buttons(QDialogButtonBox::Cancel);
            return buttons.button(QDialogButtonBox::Cancel)->text();
        };
        const QStringList english = contextMenuTexts();
        QCOMPARE(english.mid(0, 3), (QStringList{"&Undo", "&Redo", "Cu&t"}));

        Providers::languageProvider().changeLocale(LanguageProvider::chinese);
        const QStringList chinese = contextMenuTexts();
        // Equal sizes show that only the texts changed, not the set of actions.
        QCOMPARE(chinese.size(), english.size());
        QCOMPARE(chinese.mid(0, 3), (QStringList{"撤消(&U)", "重做(&R)", "剪切(&T)"}));
        QCOMPARE(cancelText(), QStringLiteral("取消"));

        Providers::languageProvider().changeLocale(LanguageProvider::english);
        // Going back has to restore every text, so a Chinese translation that stayed installed
        // would fail here.
        QCOMPARE(contextMenuTexts(), english);
        QCOMPARE(cancelText(), QStringLiteral("Cancel"));
    }

    void theWindowStartsAt1050x700AndCannotShrink()
    {
        registry_.reset(); // the entry makes the run's registry
        installFakeConnectivity(ConnectionKind::None);
        MainAppWindow window;
        AppEntry entry(window);
        QCOMPARE(window.windowTitle(), QStringLiteral("Ovrinta MacOs"));
        QCOMPARE(window.size(), QSize(1050, 700));
        QCOMPARE(window.minimumSize(), QSize(1050, 700));
        QVERIFY(window.isVisible());
        window.resize(800, 500);
        // The minimum size bounds resize(): 800 by 500 is raised to 1050 by 700, while the larger
        // 1440 by 900 below is taken as it is.
        QCOMPARE(window.size(), QSize(1050, 700));
        window.resize(1440, 900);
        QCOMPARE(window.size(), QSize(1440, 900));
        QVERIFY(qobject_cast<SplashScreen *>(entry.root()->navigationStack()->top()));
    }

  private:
    QTemporaryDir home_;
    // Made in init() and ended in cleanup(). One test ends it earlier, which is harmless, as
    // resetting an empty pointer does nothing.
    std::unique_ptr<AppStateRegistry> registry_;
};

QTEST_MAIN(ScreensTest)
#include "tst_screens.moc"
