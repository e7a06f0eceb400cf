// ovrinta-cli as a user runs it: against the project's catalogue service with
// the sample catalogue, printing to the virtual printer.

#include "LocalCatalogueService.h"
#include "VirtualPrinterJobs.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run runCli(const QStringList &arguments, const QString &program = QStringLiteral(CLI_PROGRAM))
{
    QProcess cli;
    cli.start(program, arguments);
    Run run;
    if (!cli.waitForFinished(60000))
        return run;
    run.exitCode = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
    run.out = QString::fromUtf8(cli.readAllStandardOutput());
    run.err = QString::fromUtf8(cli.readAllStandardError());
    return run;
}

} // namespace

class CliTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase()
    {
        QVERIFY(service_.isRunning());
        qputenv("ZARVO_VIRTUAL_PRINTER", QFile::encodeName(jobs_.path()));
        qunsetenv("ZARVO_VIRTUAL_PRINTER_PID");
        QImage label(400, 240, QImage::Format_RGB32);
        label.fill(Qt::white);
        label.save(files_.filePath(QStringLiteral("label.png")));
        QFile garbage(files_.filePath(QStringLiteral("garbage.png")));
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write("not a picture");
    }

    void init()
    {
        for (const QString &job : QDir(jobs_.path()).entryList(QDir::Files))
            QFile::remove(jobs_.filePath(job));
    }

    void printersListsDevicesAndTheirModels()
    {
        const Run run = runCli({QStringLiteral("printers")});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(QLatin1String("0: 0832")), qPrintable(run.out));
        QVERIFY2(
            run.out.contains(QLatin1String("ZV-80: product id 0832, labels up to 80 x 135 mm")),
            qPrintable(run.out));
        QVERIFY(!run.out.contains(QLatin1String("ZV-104")));
        // The library's own diagnostics stay off standard output.
        QVERIFY(!run.out.contains(QLatin1String("Vendor ID")));
    }

    void printImagePrintsEveryCopy()
    {
        const Run run =
            runCli({QStringLiteral("print-image"), label(), QStringLiteral("--model"),
                    QStringLiteral("ZV-80"), QStringLiteral("--width"), QStringLiteral("50"),
                    QStringLiteral("--height"), QStringLiteral("30"), QStringLiteral("--copies"),
                    QStringLiteral("2"), QStringLiteral("--speed"), QStringLiteral("3"),
                    QStringLiteral("--contrast"), QStringLiteral("200")});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(QLatin1String("Printed 2 copies")), qPrintable(run.out));
        QCOMPARE(jobFiles().size(), 2);
    }

    // A mid-grey picture: the threshold prints no dot of it; --dither turns
    // it into a pattern whose share of dots matches its darkness.
    void ditherSpreadsGreyIntoDots_data()
    {
        QTest::addColumn<bool>("dither");
        QTest::addColumn<double>("blackShare");
        QTest::newRow("threshold") << false << 0.0;
        QTest::newRow("--dither") << true << 1.0 - 160 / 255.0;
    }
    void ditherSpreadsGreyIntoDots()
    {
        QFETCH(bool, dither);
        QFETCH(double, blackShare);
        QImage grey(160, 80, QImage::Format_RGB32);
        grey.fill(qRgb(160, 160, 160));
        const QString picture = files_.filePath(QStringLiteral("grey.png"));
        QVERIFY(grey.save(picture));
        QStringList arguments = {QStringLiteral("print-image"), picture,
                                 QStringLiteral("--model"),     QStringLiteral("ZV-80"),
                                 QStringLiteral("--width"),     QStringLiteral("20"),
                                 QStringLiteral("--height"),    QStringLiteral("10")};
        if (dither)
            arguments << QStringLiteral("--dither");
        QCOMPARE(runCli(arguments).exitCode, 0);
        QCOMPARE(jobFiles().size(), 1);
        const auto decoded = VirtualPrinterJobs::decode(jobs_.filePath(jobFiles().first()));
        QCOMPARE(decoded.rows, 80);
        int black = 0;
        for (int y = 0; y < decoded.dots.height(); ++y)
            for (int x = 0; x < decoded.dots.width(); ++x)
                black += qGray(decoded.dots.pixel(x, y)) == 0;
        QVERIFY2(std::abs(black / (160.0 * 80) - blackShare) < 0.03,
                 qPrintable(QString::number(black)));
    }

    void refusesWithAClearMessage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QString bomb = QStringLiteral(OVRINTA_TEST_DATA "/bomb-30000x30000.png");
        auto print = [](const QString &file, const QStringList &more) {
            return QStringList{QStringLiteral("print-image"), file} + more;
        };
        const QStringList zv80 = {QStringLiteral("--model"),  QStringLiteral("ZV-80"),
                                  QStringLiteral("--width"),  QStringLiteral("50"),
                                  QStringLiteral("--height"), QStringLiteral("30")};
        QTest::newRow("missing file")
            << print(files_.filePath("none.png"), zv80) << 1 << "cannot read";
        QTest::newRow("not a picture")
            << print(files_.filePath("garbage.png"), zv80) << 1 << "Cannot decode the picture";
        QTest::newRow("bomb") << print(bomb, zv80) << 1 << "too large to print";
        QTest::newRow("unknown model")
            << print(label(), {"--model", "ZV-1", "--width", "5", "--height", "5"}) << 1
            << "unknown model \"ZV-1\"; the catalogue has: ZV-80, ZV-104, ZV-56";
        QTest::newRow("no matching printer")
            << print(label(), {"--model", "ZV-104", "--width", "5", "--height", "5"}) << 1
            << "no attached printer is a ZV-104";
        QTest::newRow("width above the model's")
            << print(label(), {"--model", "ZV-80", "--width", "81", "--height", "5"}) << 2
            << "--width must be a whole number from 1 to 80 for ZV-80, not 81";
        QTest::newRow("height 0") << print(label(),
                                           {"--model", "ZV-80", "--width", "5", "--height", "0"})
                                  << 2 << "--height must be a whole number from 1";
        for (const auto &[option, value] :
             {std::pair{"--speed", "7"}, std::pair{"--density", "0"},
              std::pair{"--contrast", "251"}, std::pair{"--copies", "1000"},
              std::pair{"--copies", "two"}})
            QTest::addRow("%s %s", option, value)
                << print(label(), zv80 + QStringList{option, value}) << 2
                << QStringLiteral("%1 must be a whole number").arg(QLatin1String(option));
        QTest::newRow("no model") << print(label(), {"--width", "5", "--height", "5"}) << 2
                                  << "--model NAME is missing";
        QTest::newRow("option without value")
            << print(label(), zv80 + QStringList{"--copies"}) << 2 << "--copies needs a value";
        QTest::newRow("unknown option") << print(label(), zv80 + QStringList{"--colour", "red"})
                                        << 2 << "unknown option --colour";
        QTest::newRow("unknown command") << QStringList{"scan"} << 2 << "unknown command \"scan\"";
        QTest::newRow("no command") << QStringList{} << 2 << "usage: ovrinta-cli";
    }

    void refusesWithAClearMessage()
    {
        QFETCH(QStringList, arguments);
        const Run run = runCli(arguments);
        QTEST(run.exitCode, "exitCode");
        QFETCH(QString, message);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY(jobFiles().isEmpty());
    }

    void withoutThePrinterLibraryTheLoaderSaysWhy()
    {
        // A copy of the program away from the build tree finds no library.
        QTemporaryDir elsewhere;
        const QString lonely = elsewhere.filePath(QStringLiteral("ovrinta-cli"));
        QVERIFY(QFile::copy(QStringLiteral(CLI_PROGRAM), lonely));
        const Run run = runCli({QStringLiteral("printers")}, lonely);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QLatin1String("libzarvo-mac.so: cannot open shared object file")),
                 qPrintable(run.err));
    }

  private:
    QString label() const { return files_.filePath(QStringLiteral("label.png")); }
    QStringList jobFiles() const { return QDir(jobs_.path()).entryList(QDir::Files); }

    QTemporaryDir files_;
    QTemporaryDir jobs_;
    LocalCatalogueService service_{QStringLiteral(SAMPLE_DATA_DIR)};
};

QTEST_GUILESS_MAIN(CliTest)

#include "CliTest.moc"
