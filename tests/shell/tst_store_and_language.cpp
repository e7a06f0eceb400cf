#include "shell/AppStateRegistry.h"
#include "shell/KeyValueStore.h"
#include "shell/LanguageProvider.h"
#include "shell/Providers.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QJsonObject readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

const QLocale chineseSystem(QLocale::Chinese, QLocale::China);
const QLocale englishSystem(QLocale::English, QLocale::UnitedStates);

} // namespace

class StoreAndLanguageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A temporary home: the default store file lands inside it.
        QVERIFY(m_home.isValid());
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("data"))));
        QCoreApplication::setApplicationName(QStringLiteral("Ovrinta"));
        QVERIFY(KeyValueStore::defaultFilePath().startsWith(m_home.path()));
    }

    void init() { QFile::remove(KeyValueStore::defaultFilePath()); }

    void unreadableContentsCountAsEmpty_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("broken json") << QByteArray(R"({"languageCode": "zh")");
        QTest::newRow("not an object") << QByteArray(R"(["zh"])");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("binary") << QByteArray("\x00\xff\x10", 3);
        QTest::newRow("value not text") << QByteArray(R"({"languageCode": 7})");
    }

    void unreadableContentsCountAsEmpty()
    {
        QFETCH(QByteArray, contents);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("settings.json"));
        writeFile(path, contents);
        KeyValueStore store(path);
        QVERIFY(!store.string(QStringLiteral("languageCode")));

        // Writing over the broken file repairs it.
        store.setString(QStringLiteral("languageCode"), QStringLiteral("en"));
        store.waitForWrites();
        QCOMPARE(readJson(path).value(QStringLiteral("languageCode")).toString(), QStringLiteral("en"));
    }

    void writesReplaceTheFileWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("nested/settings.json"));
        {
            KeyValueStore store(path);
            for (int i = 0; i < 50; ++i)
                store.setString(QStringLiteral("languageCode"), i % 2 ? QStringLiteral("zh") : QStringLiteral("en"));
            store.setString(QStringLiteral("other"), QStringLiteral("x"));
        } // closing waits for the writes
        const QJsonObject saved = readJson(path);
        QCOMPARE(saved.value(QStringLiteral("languageCode")).toString(), QStringLiteral("zh"));
        QCOMPARE(saved.value(QStringLiteral("other")).toString(), QStringLiteral("x"));
        QCOMPARE(QDir(dir.filePath(QStringLiteral("nested"))).entryList(QDir::Files), QStringList{"settings.json"});
    }

    void aFailedWriteKeepsTheValueForTheRun()
    {
        QTemporaryDir dir;
        const QString blocker = dir.filePath(QStringLiteral("file"));
        writeFile(blocker, "x");
        KeyValueStore store(blocker + QStringLiteral("/settings.json")); // its folder cannot exist
        store.setString(QStringLiteral("languageCode"), QStringLiteral("zh"));
        store.waitForWrites();
        QCOMPARE(store.string(QStringLiteral("languageCode")), QStringLiteral("zh"));
    }

    void firstStartFollowsTheSystemLanguage_data()
    {
        QTest::addColumn<QLocale>("system");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Chinese, China") << chineseSystem << "zh";
        QTest::newRow("Chinese, Taiwan") << QLocale(QLocale::Chinese, QLocale::Taiwan) << "zh";
        QTest::newRow("English") << englishSystem << "en";
        QTest::newRow("Japanese") << QLocale(QLocale::Japanese, QLocale::Japan) << "en";
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "en";
        QTest::newRow("C") << QLocale::c() << "en";
    }

    void firstStartFollowsTheSystemLanguage()
    {
        QFETCH(QLocale, system);
        QFETCH(QString, expected);
        KeyValueStore store(KeyValueStore::defaultFilePath());
        QCOMPARE(LanguageProvider(store, system).locale(), expected);
    }

    void aStoredLanguageWinsOverTheSystem()
    {
        KeyValueStore store{QString()};
        store.setString(QStringLiteral("languageCode"), QStringLiteral("en"));
        QCOMPARE(LanguageProvider(store, chineseSystem).locale(), QStringLiteral("en"));
        store.setString(QStringLiteral("languageCode"), QStringLiteral("zh"));
        QCOMPARE(LanguageProvider(store, englishSystem).locale(), QStringLiteral("zh"));
        // Not one of the program's languages: as if nothing were stored.
        store.setString(QStringLiteral("languageCode"), QStringLiteral("fr"));
        QCOMPARE(LanguageProvider(store, chineseSystem).locale(), QStringLiteral("zh"));
    }

    void theChoiceSurvivesARestart()
    {
        // First run on a Chinese system: Chinese, then the user picks English.
        {
            KeyValueStore store(KeyValueStore::defaultFilePath());
            LanguageProvider language(store, chineseSystem);
            QCOMPARE(language.locale(), QStringLiteral("zh"));
            QSignalSpy changed(&language, &ObservableState::changed);
            language.changeLocale(QStringLiteral("en"));
            QCOMPARE(changed.count(), 1);
            QCOMPARE(language.locale(), QStringLiteral("en"));
        }
        QCOMPARE(readJson(KeyValueStore::defaultFilePath()),
                 QJsonObject({{QStringLiteral("languageCode"), QStringLiteral("en")}}));

        // Second run: English, through the registry as the program does it.
        KeyValueStore store(KeyValueStore::defaultFilePath());
        QCOMPARE(&KeyValueStore::current(), &store);
        AppStateRegistry registry;
        QCOMPARE(Providers::languageProvider().locale(), QStringLiteral("en"));
    }

private:
    QTemporaryDir m_home;
};

QTEST_GUILESS_MAIN(StoreAndLanguageTest)
#include "tst_store_and_language.moc"
