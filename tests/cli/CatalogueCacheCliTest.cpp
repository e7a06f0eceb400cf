// SPDX-License-Identifier: Apache-2.0
// The printer model catalogue kept between runs of ovrinta-cli: the project's
// catalogue service serves a catalogue the test changes between runs, so
// which list a run used shows in its answer.

#include "support/LocalCatalogueService.h"
#include "support/ProgramRun.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

using Run = ProgramRun;

// Each call is a new process, so nothing but the cache file carries a catalogue from one run to
// the next.
Run runCli(const QStringList &arguments)
{
    return runProgram(QStringLiteral(CLI_PROGRAM), arguments);
}

// Two names for the same product id. The served catalogue switches between them, so the name a run
// lists tells which fetch its list came from.
const QString kFirstName = QStringLiteral("ZV-80");
const QString kSecondName = QStringLiteral("ZV-80 Mk2");

// What the cache file is made to be before the run under test.
enum class Cache { Fresh, Stale, Broken, Absent, OfAnotherAddress };

} // namespace

// Checks when ovrinta-cli uses its kept catalogue and when it fetches a new one. A test first runs
// the program to fill the cache, then alters the cache file, the served catalogue or the service,
// and runs it again to see which list was used. All tests share one cache folder, one job folder
// and one service, which init() brings back to a known state.
class CatalogueCacheCliTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase()
    {
        // Set for the test process and inherited by the programs it starts, so the user's own
        // cache is neither read nor changed.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheHome_.path()));
        qputenv("ZARVO_VIRTUAL_PRINTER", QFile::encodeName(jobs_.path()));
        // A product id left over from the caller's environment would make the virtual printer a
        // different device from the 0832 that listsModel looks for.
        qunsetenv("ZARVO_VIRTUAL_PRINTER_PID");
        QImage label(80, 80, QImage::Format_RGB32);
        label.fill(Qt::white);
        QVERIFY(label.save(data_.filePath(QStringLiteral("label.png"))));
    }

    void init()
    {
        // Each test and each data row starts with no kept list, no jobs and the first name served.
        QFile::remove(cacheFile());
        for (const QString &job : QDir(jobs_.path()).entryList(QDir::Files))
            QFile::remove(jobs_.filePath(job));
        serveModelNamed(kFirstName);
        // A test that stopped the service leaves the optional empty, so it is started anew here;
        // otherwise the running one is used again.
        if (!service_)
            service_.emplace(data_.path());
        QVERIFY(service_->isRunning());
    }

    void theKeptListServesADayUnlessRefreshed_data()
    {
        // The enum travels as an int, so it needs no declaration as a metatype; the test casts it
        // back.
        QTest::addColumn<int>("cache");
        QTest::addColumn<bool>("refresh");
        // The name the second run must show: the first name means the kept list was used, the
        // second that a new one was fetched.
        QTest::addColumn<QString>("listed");
        QTest::newRow("fresh") << int(Cache::Fresh) << false << kFirstName;
        QTest::newRow("fresh, --refresh") << int(Cache::Fresh) << true << kSecondName;
        QTest::newRow("a day old") << int(Cache::Stale) << false << kSecondName;
        QTest::newRow("broken") << int(Cache::Broken) << false << kSecondName;
        QTest::newRow("absent") << int(Cache::Absent) << false << kSecondName;
        QTest::newRow("of another catalogue address")
            << int(Cache::OfAnotherAddress) << false << kSecondName;
    }
    void theKeptListServesADayUnlessRefreshed()
    {
        QFETCH(int, cache);
        QFETCH(bool, refresh);
        QFETCH(QString, listed);
        // This run fills the cache with the first name, which the cases below then alter.
        QVERIFY(listsModel(runCli({QStringLiteral("printers")}), kFirstName));
        QVERIFY(QFile::exists(cacheFile()));
        switch (Cache(cache)) {
        case Cache::Fresh:
            break;
        case Cache::Stale:
            editCache([](QJsonObject &kept) {
                // 86460 seconds, one minute over a day, so the list is just too old.
                kept[QStringLiteral("fetched")] = fetchedAgo(24 * 3600 + 60);
            });
            break;
        case Cache::Broken:
            // Cut off after a key, so it does not parse as JSON.
            writeCache(QByteArray("{\"source\": \"https://127.0.0.1/\", \"fetched\": "));
            break;
        case Cache::Absent:
            QVERIFY(QFile::remove(cacheFile()));
            break;
        case Cache::OfAnotherAddress:
            // The fetch time stays fresh, so the other address is the one reason left to fetch
            // again.
            editCache([](QJsonObject &kept) {
                kept[QStringLiteral("source")] =
                    QStringLiteral("https://catalogue.invalid/qvx/allModelInfo");
            });
            break;
        }

        serveModelNamed(kSecondName);
        QStringList arguments{QStringLiteral("printers")};
        if (refresh)
            arguments << QStringLiteral("--refresh");
        const Run run = runCli(arguments);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(listsModel(run, listed), qPrintable(run.out));

        // What was fetched is kept for the next run.
        serveModelNamed(kFirstName);
        // The service is back to the first name, so a second run that fetched but did not store
        // its list would show up here as ZV-80.
        QVERIFY(listsModel(runCli({QStringLiteral("printers")}), listed));
    }

    void aModelMissingFromTheKeptListIsLookedUp()
    {
        // Leaves a fresh list holding just the first name for this printer; the missing model is
        // then the one cause for a fetch.
        QVERIFY(listsModel(runCli({QStringLiteral("printers")}), kFirstName));
        serveModelNamed(kSecondName);
        const Run run = runCli({QStringLiteral("print-image"), label(), QStringLiteral("--model"),
                                kSecondName, QStringLiteral("--width"), QStringLiteral("10"),
                                QStringLiteral("--height"), QStringLiteral("10")});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(QDir(jobs_.path()).entryList(QDir::Files).size(), 1);
        // The kept list is the one just fetched.
        serveModelNamed(kFirstName);
        QVERIFY(listsModel(runCli({QStringLiteral("printers")}), kSecondName));
    }

    void withoutTheCatalogueTheKeptListIsUsedWithItsAge_data()
    {
        // Age of the kept list, whether --refresh is given, and the age the warning must name; an
        // empty age means no warning.
        QTest::addColumn<qint64>("secondsOld");
        QTest::addColumn<bool>("refresh");
        QTest::addColumn<QString>("age");
        // A list of less than a day is used without asking the catalogue.
        QTest::newRow("3 hours") << qint64(3 * 3600 + 100) << false << QString();
        QTest::newRow("3 hours, --refresh")
            << qint64(3 * 3600 + 100) << true << QStringLiteral("3 hours");
        // Older than a day, so a fetch is tried without --refresh too, fails, and the old list is
        // used with a warning.
        QTest::newRow("5 days") << qint64(5 * 24 * 3600) << false << QStringLiteral("5 days");
    }
    void withoutTheCatalogueTheKeptListIsUsedWithItsAge()
    {
        QFETCH(qint64, secondsOld);
        QFETCH(bool, refresh);
        QFETCH(QString, age);
        // The list has to be fetched while the service still runs.
        QVERIFY(listsModel(runCli({QStringLiteral("printers")}), kFirstName));
        editCache([secondsOld](QJsonObject &kept) {
            kept[QStringLiteral("fetched")] = fetchedAgo(secondsOld);
        });
        service_.reset(); // its port stays pointed at, and is closed

        QStringList arguments{QStringLiteral("print-image"), label(),
                              QStringLiteral("--model"),     kFirstName,
                              QStringLiteral("--width"),     QStringLiteral("10"),
                              QStringLiteral("--height"),    QStringLiteral("10")};
        if (refresh)
            arguments << QStringLiteral("--refresh");
        const Run run = runCli(arguments);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(QDir(jobs_.path()).entryList(QDir::Files).size(), 1);
        // Just the warning about an old list has " ago" in it, so the count is 0 when the list was
        // used silently and 1 after a failed fetch.
        const QStringList said = run.err.split(QLatin1Char('\n')).filter(QStringLiteral(" ago"));
        QCOMPARE(said.size(), age.isEmpty() ? 0 : 1);
        if (age.isEmpty())
            return;
        QVERIFY2(said.first().startsWith(QLatin1String("ovrinta-cli: cannot fetch the printer "
                                                       "catalogue")) &&
                     said.first().endsWith(QStringLiteral("; using the list fetched ") + age +
                                           QStringLiteral(" ago")),
                 qPrintable(said.first()));
    }

    void withoutTheCatalogueAndAKeptListTheCommandFails()
    {
        // init() has removed the cache file, so there is no list to fall back on.
        service_.reset();
        const Run run = runCli({QStringLiteral("printers")});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QLatin1String("ovrinta-cli: cannot fetch the printer catalogue")),
                 qPrintable(run.err));
        // A failed fetch must not leave a file that a later run would take for a kept list.
        QVERIFY(!QFile::exists(cacheFile()));
    }

  private:
    // A UTC time in ISO form with milliseconds, for the "fetched" field of the cache file.
    static QString fetchedAgo(qint64 seconds)
    {
        return QDateTime::currentDateTimeUtc().addSecs(-seconds).toString(Qt::ISODateWithMs);
    }

    QString cacheFile() const
    {
        return cacheHome_.filePath(QStringLiteral("Ovrinta/catalogue.json"));
    }
    QString label() const { return data_.filePath(QStringLiteral("label.png")); }

    // The colon right after the name keeps the two names apart: "  ZV-80: product id" does not
    // occur in a line for "ZV-80 Mk2".
    static bool listsModel(const Run &run, const QString &name)
    {
        return run.exitCode == 0 &&
               run.out.contains(QStringLiteral("  ") + name + QStringLiteral(": product id 0832"));
    }

    // The catalogue of the sample data with the attached virtual printer's
    // model under `name`.
    void serveModelNamed(const QString &name)
    {
        QFile sample(QStringLiteral(SAMPLE_DATA_DIR "/allModelInfo.json"));
        // A failing QVERIFY in a helper marks the test as failed but returns from the helper
        // alone; the caller goes on.
        QVERIFY(sample.open(QIODevice::ReadOnly));
        QJsonArray models = QJsonDocument::fromJson(sample.readAll()).array();
        for (qsizetype i = 0; i < models.size(); ++i) {
            // toObject() gives a copy, so the renamed model has to be put back into the array.
            QJsonObject model = models[i].toObject();
            if (model.value(QStringLiteral("pidNo")) == QStringLiteral("0832")) {
                model[QStringLiteral("modelNo")] = name;
                models[i] = model;
            }
        }
        // The service was started on this folder, so rewriting the file changes what the next run
        // fetches, without a restart.
        QFile served(data_.filePath(QStringLiteral("allModelInfo.json")));
        QVERIFY(served.open(QIODevice::WriteOnly | QIODevice::Truncate));
        served.write(QJsonDocument(models).toJson());
    }

    // Reads the whole cache file, lets `edit` change the object and writes it back, so the fields
    // it leaves alone keep the program's own values. Needs a cache file from an earlier run.
    template <class Edit> void editCache(Edit &&edit)
    {
        QFile file(cacheFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonObject kept = QJsonDocument::fromJson(file.readAll()).object();
        QVERIFY(!kept.isEmpty());
        // Closed before writeCache opens the same file for writing.
        file.close();
        edit(kept);
        writeCache(QJsonDocument(kept).toJson());
    }

    void writeCache(const QByteArray &bytes)
    {
        QFile file(cacheFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    QTemporaryDir cacheHome_;
    QTemporaryDir jobs_;
    QTemporaryDir data_;
    // Optional so that a test can stop the service. Declared after the folders, it is destroyed
    // before the folder it serves from.
    std::optional<LocalCatalogueService> service_;
};

QTEST_GUILESS_MAIN(CatalogueCacheCliTest)

#include "CatalogueCacheCliTest.moc"
