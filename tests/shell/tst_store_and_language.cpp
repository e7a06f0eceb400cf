// SPDX-License-Identifier: Apache-2.0
#include "shell/AppStateRegistry.h"
#include "shell/KeyValueStore.h"
#include "shell/LanguageProvider.h"
#include "shell/Providers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Checks how the settings store reads, repairs and replaces its JSON file, and how the language is
// chosen from that store and the system's locale. The tests prepare a file, open a KeyValueStore
// on it, set values and call waitForWrites() or close the store before looking at the disk,
// because writes finish later than setString() returns. Small helpers write and read the raw
// files, so the results are not judged by the store's own reading. A temporary home keeps the
// default file away from the user's real one.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A missing file, broken JSON and a document that is not an object all give an empty object, so a
// lookup in the result finds no value and the caller's comparison fails.
QJsonObject readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The files kept aside next to the settings file.
QStringList brokenCopies(const QTemporaryDir &dir)
{
    // QDir::System is needed beside Files, because a FIFO or a device reached through a link is
    // not listed as a plain file.
    return QDir(dir.path())
        .entryList({QStringLiteral("settings.json.broken-*")}, QDir::System | QDir::Files);
}

const QString languageCode = QStringLiteral("languageCode");

// Fixed locales, so that the results do not depend on the machine the tests run on.
const QLocale chineseSystem(QLocale::Chinese, QLocale::China);
const QLocale englishSystem(QLocale::English, QLocale::UnitedStates);

} // namespace

class StoreAndLanguageTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase()
    {
        // A temporary home: the default store file lands inside it.
        QVERIFY(home_.isValid());
        qputenv("HOME", QFile::encodeName(home_.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home_.filePath(QStringLiteral("data"))));
        // Set before the default path is asked for, as QStandardPaths puts the application's name
        // into its application folders.
        QCoreApplication::setApplicationName(QStringLiteral("Ovrinta"));
        QVERIFY(KeyValueStore::defaultFilePath().startsWith(home_.path()));
    }

    // Lets each test start as on a first run. When there is no file, remove() just returns false.
    void init() { QFile::remove(KeyValueStore::defaultFilePath()); }

    void unreadableContentsCountAsEmpty_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("broken json") << QByteArray(R"({"languageCode": "zh")");
        QTest::newRow("not an object") << QByteArray(R"(["zh"])");
        QTest::newRow("empty file") << QByteArray();
        // The length is given because the first byte is zero. Without it the text would end there
        // and the row would be a second empty file.
        QTest::newRow("binary") << QByteArray("\x00\xff\x10", 3);
        // This is a valid object, only the value has the wrong type. The store must not return the
        // 7 as text, although the file itself can be read.
        QTest::newRow("value not text") << QByteArray(R"({"languageCode": 7})");
    }

    void unreadableContentsCountAsEmpty()
    {
        QFETCH(QByteArray, contents);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("settings.json"));
        writeFile(path, contents);
        KeyValueStore store(path);
        QVERIFY(!store.string(languageCode));

        // Writing repairs the file; a broken one is kept aside first, a
        // readable one with a value of another type is kept in the new file.
        store.setString(languageCode, QStringLiteral("en"));
        store.waitForWrites();
        QCOMPARE(readJson(path).value(languageCode).toString(), QStringLiteral("en"));
        QVERIFY(!store.writeHasFailed());
        const QStringList copies = brokenCopies(dir);
        // The table does not say which rows count as broken; the store is asked. Either way the
        // outcome is checked: one copy with the old bytes, or no copy at all.
        if (store.openedBrokenFile()) {
            QCOMPARE(copies.size(), 1);
            QVERIFY(copies.first().contains(
                QRegularExpression(QStringLiteral("^settings\\.json\\.broken-\\d{8}-\\d{6}$"))));
            QCOMPARE(readBytes(dir.filePath(copies.first())), contents);
        } else {
            QCOMPARE(copies, QStringList());
        }
        // Once aside, later writes leave the copy alone.
        store.setString(languageCode, QStringLiteral("zh"));
        store.waitForWrites();
        // The same list of names as before means that the second save neither added a copy nor
        // removed the first.
        QCOMPARE(brokenCopies(dir), copies);
    }

    // Anything but a regular file of a settings file's size counts as broken:
    // it is neither opened for long (a FIFO would block) nor read without end
    // (/dev/zero), and it is kept aside, not written through.
    void specialFilesCountAsBroken_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("link to /dev/zero") << "zero";
        QTest::newRow("far too large") << "large";
    }

    // The oversized file is valid JSON. Its padding alone is kMaxFileBytes long and the text
    // around it takes it past the limit, so only its size makes it count as broken.
    void specialFilesCountAsBroken()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("settings.json"));
        if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == QLatin1String("zero"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        else
            writeFile(path, "{\"languageCode\": \"zh\", \"pad\": \"" +
                                QByteArray(KeyValueStore::kMaxFileBytes, 'x') + "\"}");

        KeyValueStore store(path);
        QVERIFY(store.openedBrokenFile());
        QVERIFY(!store.string(languageCode));
        store.setString(languageCode, QStringLiteral("en"));
        store.waitForWrites();
        // isFile() follows links, so the second check is needed to show that a new file took the
        // link's place.
        QVERIFY(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
        QCOMPARE(readJson(path).value(languageCode).toString(), QStringLiteral("en"));
        const QStringList copies = brokenCopies(dir);
        QCOMPARE(copies.size(), 1);
        struct stat aside {};
        // lstat() looks at the entry itself. stat() would follow the link and describe /dev/zero
        // instead.
        QCOMPARE(::lstat(QFile::encodeName(dir.filePath(copies.first())).constData(), &aside), 0);
        if (kind == QLatin1String("fifo"))
            QVERIFY(S_ISFIFO(aside.st_mode));
        else if (kind == QLatin1String("zero"))
            QVERIFY(S_ISLNK(aside.st_mode));
        else
            QVERIFY(aside.st_size > KeyValueStore::kMaxFileBytes);
    }

    // A file that cannot be written is announced once (the interface shows a
    // toast); the value still holds for the run.
    void unwritableFileIsReportedOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a directory in its place") << "directory";
        QTest::newRow("its folder is a file") << "blocked";
        QTest::newRow("read-only folder") << "read-only";
    }

    void unwritableFileIsReportedOnce()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("settings.json"));
        if (kind == QLatin1String("directory")) {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("settings.json")));
        } else if (kind == QLatin1String("blocked")) {
            // A plain file stands where the path needs a folder, so neither the folder nor the
            // settings file can be created below it.
            writeFile(dir.filePath(QStringLiteral("file")), "x");
            path = dir.filePath(QStringLiteral("file/settings.json"));
        } else {
            // Permission bits do not hold root back, so the save would succeed and there would be
            // no failure to report.
            if (::geteuid() == 0)
                QSKIP("root writes into read-only folders");
            QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        }
        KeyValueStore store(path);
        // Being unable to write is kept apart from a broken file: nothing here was read and found
        // damaged, so nothing has to be put aside.
        QVERIFY(!store.openedBrokenFile());
        QSignalSpy failed(&store, &KeyValueStore::writeFailed);
        store.setString(languageCode, QStringLiteral("zh"));
        store.setString(languageCode, QStringLiteral("en"));
        store.waitForWrites();
        QVERIFY(store.writeHasFailed());
        // The signal may arrive during waitForWrites() or only later in the event loop. If it has
        // come already, wait() finds no further one and returns false after 5 seconds, and the
        // count decides.
        QVERIFY(failed.wait(5000) || failed.count() == 1);
        // Delivers a second signal that may still be queued, so that the exact count below would
        // catch it.
        QCoreApplication::processEvents();
        QCOMPARE(failed.count(), 1);
        QVERIFY(!failed.first().first().toString().isEmpty());
        QCOMPARE(store.string(languageCode), QStringLiteral("en"));
        // Gives the folder its write permission back, without which QTemporaryDir could not remove
        // what is inside.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void writesReplaceTheFileWhole()
    {
        QTemporaryDir dir;
        // The folder "nested" does not exist yet, so the store has to create it before its first
        // save.
        const QString path = dir.filePath(QStringLiteral("nested/settings.json"));
        {
            KeyValueStore store(path);
            // The values alternate, and i ends at 49, which is odd, so the last one set is "zh".
            // An older write that landed after a newer one could leave "en".
            for (int i = 0; i < 50; ++i)
                store.setString(QStringLiteral("languageCode"),
                                i % 2 ? QStringLiteral("zh") : QStringLiteral("en"));
            store.setString(QStringLiteral("other"), QStringLiteral("x"));
        } // closing waits for the writes
        const QJsonObject saved = readJson(path);
        QCOMPARE(saved.value(QStringLiteral("languageCode")).toString(), QStringLiteral("zh"));
        QCOMPARE(saved.value(QStringLiteral("other")).toString(), QStringLiteral("x"));
        // Only the settings file may be listed, so no temporary file from the fifty-one saves is
        // left beside it.
        QCOMPARE(QDir(dir.filePath(QStringLiteral("nested"))).entryList(QDir::Files),
                 QStringList{"settings.json"});
    }

    void firstStartFollowsTheSystemLanguage_data()
    {
        QTest::addColumn<QLocale>("system");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Chinese, China") << chineseSystem << "zh";
        // The same result as for China shows that the language decides and not the country.
        QTest::newRow("Chinese, Taiwan") << QLocale(QLocale::Chinese, QLocale::Taiwan) << "zh";
        QTest::newRow("English") << englishSystem << "en";
        // A system language the program does not have leads to English.
        QTest::newRow("Japanese") << QLocale(QLocale::Japanese, QLocale::Japan) << "en";
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "en";
        QTest::newRow("C") << QLocale::c() << "en";
    }

    void firstStartFollowsTheSystemLanguage()
    {
        QFETCH(QLocale, system);
        QFETCH(QString, expected);
        // init() has removed the default file, so nothing is stored and the system's locale has to
        // decide.
        KeyValueStore store(KeyValueStore::defaultFilePath());
        QCOMPARE(LanguageProvider(store, system).locale(), expected);
    }

    void aStoredLanguageWinsOverTheSystem()
    {
        KeyValueStore store{QString()};
        store.setString(QStringLiteral("languageCode"), QStringLiteral("en"));
        // The stored and the system language differ on purpose, so the result tells which one won.
        // A new provider is made for each comparison, since the choice is made at the start.
        QCOMPARE(LanguageProvider(store, chineseSystem).locale(), QStringLiteral("en"));
        store.setString(QStringLiteral("languageCode"), QStringLiteral("zh"));
        QCOMPARE(LanguageProvider(store, englishSystem).locale(), QStringLiteral("zh"));
        // Not one of the program's languages: as if nothing were stored.
        store.setString(QStringLiteral("languageCode"), QStringLiteral("fr"));
        // "fr" is passed over and the Chinese system decides. Falling back to English for an
        // unknown code would fail here.
        QCOMPARE(LanguageProvider(store, chineseSystem).locale(), QStringLiteral("zh"));
    }

    void theChoiceSurvivesARestart()
    {
        // First run on a Chinese system: Chinese, then the user picks English.
        {
            KeyValueStore store(KeyValueStore::defaultFilePath());
            // Declared after the store it works on, so it is destroyed before it when the block
            // ends.
            LanguageProvider language(store, chineseSystem);
            QCOMPARE(language.locale(), QStringLiteral("zh"));
            QSignalSpy changed(&language, &ObservableState::changed);
            language.changeLocale(QStringLiteral("en"));
            QCOMPARE(changed.count(), 1);
            QCOMPARE(language.locale(), QStringLiteral("en"));
        }
        // Closing the store has waited for its writes, so the file is complete. Comparing the
        // whole object also shows that no other key was saved.
        QCOMPARE(readJson(KeyValueStore::defaultFilePath()),
                 QJsonObject({{QStringLiteral("languageCode"), QStringLiteral("en")}}));

        // Second run: English, through the registry as the program does it.
        KeyValueStore store(KeyValueStore::defaultFilePath());
        // A store makes itself the current one when it is created. The registry below is given no
        // store and has to find the saved language this way.
        QCOMPARE(&KeyValueStore::current(), &store);
        AppStateRegistry registry;
        QCOMPARE(Providers::languageProvider().locale(), QStringLiteral("en"));
    }

  private:
    // Lives as long as the test object, so the default settings path stays valid through all
    // tests, and the folder is removed at the end.
    QTemporaryDir home_;
};

QTEST_GUILESS_MAIN(StoreAndLanguageTest)
#include "tst_store_and_language.moc"
