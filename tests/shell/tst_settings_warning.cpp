// SPDX-License-Identifier: Apache-2.0
// The user hears once, in the interface language, that the settings cannot be
// saved.

#include "shell/AppStateRegistry.h"
#include "shell/DLoaders.h"
#include "shell/KeyValueStore.h"
#include "shell/LanguageProvider.h"
#include "shell/Providers.h"
#include "shell/SettingsWriteWarning.h"
#include "shell/Theme.h"
#include "shell/ToastOverlay.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>

// Makes saving the settings fail in two ways, by a directory in the file's place and by a full
// disk, and checks that the main window shows a single warning toast. Each test connects the store
// to the window with warnWhenSettingsCannotBeSaved() before it sets a value, then waits for the
// writes and searches the window for toasts. The full-disk test also compares the file's bytes
// before and after the failed save.
class SettingsWarningTest : public QObject {
    Q_OBJECT
  private slots:
    void aFailedSaveShowsOneWarningToast_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::newRow("English") << LanguageProvider::english << "The settings cannot be saved";
        QTest::newRow("Chinese") << LanguageProvider::chinese << "无法保存设置";
    }

    void aFailedSaveShowsOneWarningToast()
    {
        QFETCH(QString, language);
        QFETCH(QString, title);
        AppStateRegistry registry; // the language lives in a memory-only store
        Providers::languageProvider().changeLocale(language);
        // Long enough that the first toast is still up at the last count. With a short duration, a
        // count of 1 there could be a second toast that had replaced the first.
        DLoaders::setToastDuration(std::chrono::seconds(30));

        QTemporaryDir dir;
        // A directory with the file's name cannot be replaced by a file, even by root, so the save
        // fails whoever runs the test.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("settings.json")));
        KeyValueStore store(dir.filePath(QStringLiteral("settings.json")));
        QMainWindow window;
        window.resize(600, 400);
        window.show();
        warnWhenSettingsCannotBeSaved(store, &window);

        // Two different values ask for two saves. Both fail, yet only one toast may appear.
        store.setString(QStringLiteral("languageCode"), QStringLiteral("en"));
        store.setString(QStringLiteral("languageCode"), QStringLiteral("zh"));
        store.waitForWrites();
        // The end of the writes does not mean that the toast is up already, so the count is waited
        // for with the event loop running.
        QTRY_COMPARE(window.findChildren<ToastEntry *>().size(), 1);
        ToastEntry *toast = window.findChildren<ToastEntry *>().first();
        QCOMPARE(toast->title(), title);
        QCOMPARE(toast->backgroundColor(), Theme::warning);

        // Later failures of the same run stay quiet.
        store.setString(QStringLiteral("languageCode"), QStringLiteral("en"));
        store.waitForWrites();
        // Gives a second toast that is still on its way time to arrive before the count.
        QTest::qWait(50);
        QCOMPARE(window.findChildren<ToastEntry *>().size(), 1);
    }

    // On a full disk the settings file keeps what it held (the language and
    // the window's place are there at the next start) and the user is told.
    void aFullDiskKeepsTheSettingsFile()
    {
        FullDisk disk;
        if (!disk.usable())
            QSKIP("mounting a small file system needs root");
        AppStateRegistry registry;
        DLoaders::setToastDuration(std::chrono::seconds(30));
        const QString path = disk.filePath(QStringLiteral("settings.json"));
        {
            // The block ends this store before the disk is filled, so nothing is left to write and
            // the bytes read next are the final ones.
            KeyValueStore first(path);
            first.setString(QStringLiteral("languageCode"), QStringLiteral("zh"));
            first.waitForWrites();
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        QVERIFY(before.contains("zh"));
        disk.fill();

        KeyValueStore store(path);
        QMainWindow window;
        window.resize(600, 400);
        window.show();
        warnWhenSettingsCannotBeSaved(store, &window);
        // 8000 characters are far more than the file held so far, so the new contents need room
        // that the filled disk does not have.
        store.setString(QStringLiteral("windowFrame"), QString(8000, QLatin1Char('w')));
        store.waitForWrites();
        QTRY_COMPARE(window.findChildren<ToastEntry *>().size(), 1);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A save that emptied or overwrote the old file before it found the disk full would fail
        // here, as the contents must match byte for byte.
        QCOMPARE(file.readAll(), before);
    }
};

QTEST_MAIN(SettingsWarningTest)
#include "tst_settings_warning.moc"
