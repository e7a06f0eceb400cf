// SPDX-License-Identifier: Apache-2.0
// ovrinta-cli as a user runs it: against the project's catalogue service with
// the sample catalogue, printing to the virtual printer.

#include "support/ExifOrientation.h"
#include "support/LocalCatalogueService.h"
#include "support/ProgramRun.h"
#include "support/TestPdfs.h"
#include "support/VirtualPrinterJobs.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

using Run = ProgramRun;

// The program and the environment can be replaced for one run: a copy elsewhere, or limits and a
// printer folder that other tests must not see.
Run runCli(const QStringList &arguments, const QString &program = QStringLiteral(CLI_PROGRAM),
           const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    return runProgram(program, arguments, environment);
}

} // namespace

// Runs the built program once or more per test and judges it by its exit code, its two output
// streams and the job files the virtual printer leaves. initTestCase() sets the environment that
// the runs inherit and makes the input files; init() empties the job folder, so the number of
// files is the number of jobs a test printed. Input files, cache folder and catalogue service are
// shared by all tests.
class CliTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase()
    {
        QVERIFY(service_.isRunning());
        // The catalogue the program keeps between runs lies in this folder.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheHome_.path()));
        qputenv("ZARVO_VIRTUAL_PRINTER", QFile::encodeName(jobs_.path()));
        // Without this variable the virtual printer keeps the product id 0832, which the sample
        // catalogue gives to the ZV-80.
        qunsetenv("ZARVO_VIRTUAL_PRINTER_PID");
        // 400 x 240 dots are 50 x 30 mm at the 8 dots per mm that the row counts below use.
        QImage label(400, 240, QImage::Format_RGB32);
        label.fill(Qt::white);
        label.save(files_.filePath(QStringLiteral("label.png")));
        QFile garbage(files_.filePath(QStringLiteral("garbage.png")));
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write("not a picture");
        garbage.close();
        // Opening a FIFO for reading waits for a writer, and none ever comes here: a program that
        // just opened it would hang.
        QVERIFY(::mkfifo(QFile::encodeName(files_.filePath(QStringLiteral("fifo.png"))), 0600) ==
                0);
        // The folder, the FIFO and the garbage file all end in .png, so the name alone cannot give
        // them away.
        QVERIFY(QDir(files_.path()).mkdir(QStringLiteral("folder.png")));
        // Pictures cut short, and a 16-bit PNG whose rows would take 488 MiB.
        QFile png(this->label());
        QVERIFY(png.open(QIODevice::ReadOnly));
        // The closing IEND chunk takes 12 bytes, so the cut also removes 28 bytes before it while
        // the header stays whole.
        writeFile(QStringLiteral("cut.png"), png.readAll().chopped(40));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(label.save(&buffer, "JPEG"));
        // Half of the file keeps the JPEG header, so the picture is recognised and fails for its
        // missing rows.
        writeFile(QStringLiteral("cut.jpg"), jpeg.left(jpeg.size() / 2));
        // The 13 bytes of a PNG header: width and height as four bytes each, highest first, then
        // bit depth, colour type and three bytes left at zero.
        QByteArray header(13, '\0');
        header[2] = header[6] = char(0x1f); // 8000 = 0x1f40 wide and high
        header[3] = header[7] = char(0x40);
        header[8] = 16;
        header[9] = 6; // RGBA
        // 8000 x 8000 dots at 8 bytes each are 512000000 bytes, or 488 MiB. The data holds just 64
        // bytes, so the size must be judged from the header. qCompress puts a length of four bytes
        // before the zlib stream; mid(4) drops it, as PNG has no place for it.
        writeFile(QStringLiteral("deep.png"),
                  QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
                      pngChunk("IDAT", qCompress(QByteArray(64, '\0')).mid(4)) +
                      pngChunk("IEND", {}));
    }

    // Also called by hand in a test that prints several times within one function.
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
        // The ZV-104 is in the catalogue, but no attached device has its product id, so it must
        // not be listed.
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
        // Each copy is stored as a job of its own.
        QCOMPARE(jobFiles().size(), 2);
    }

    // A mid-grey picture: the threshold prints no dot of it; --dither turns
    // it into a pattern whose share of dots matches its darkness.
    void ditherSpreadsGreyIntoDots_data()
    {
        QTest::addColumn<bool>("dither");
        QTest::addColumn<double>("blackShare");
        QTest::newRow("threshold") << false << 0.0;
        // Grey 160 of 255 is 63% white, so about 37% of the dots should be black: some 4769 of
        // 12800.
        QTest::newRow("--dither") << true << 1.0 - 160 / 255.0;
    }
    void ditherSpreadsGreyIntoDots()
    {
        QFETCH(bool, dither);
        QFETCH(double, blackShare);
        // 160 x 80 dots are exactly 20 x 10 mm at 8 dots per mm, so the picture needs no scaling
        // that could change its grey.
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
        // 10 mm of label at 8 dots per mm.
        QCOMPARE(decoded.rows, 80);
        // The share is taken of the label's 160 x 80 dots, whatever the width of the decoded
        // picture. The tolerance of 0.03 allows about 384 dots either way.
        int black = 0;
        for (int y = 0; y < decoded.dots.height(); ++y)
            for (int x = 0; x < decoded.dots.width(); ++x)
                black += qGray(decoded.dots.pixel(x, y)) == 0;
        QVERIFY2(std::abs(black / (160.0 * 80) - blackShare) < 0.03,
                 qPrintable(QString::number(black)));
    }

    // Exit code 2 stands for wrong arguments, 1 for a file, a model or a printer that stops the
    // command. The message column holds a part of the expected error text, not all of it.
    void refusesWithAClearMessage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QString bomb = QStringLiteral(OVRINTA_TEST_DATA "/bomb-30000x30000.png");
        auto print = [](const QString &file, const QStringList &more) {
            return QStringList{QStringLiteral("print-image"), file} + more;
        };
        // A complete and valid set of options, so that a row fails for the one thing it is named
        // after.
        const QStringList zv80 = {QStringLiteral("--model"),  QStringLiteral("ZV-80"),
                                  QStringLiteral("--width"),  QStringLiteral("50"),
                                  QStringLiteral("--height"), QStringLiteral("30")};
        QTest::newRow("missing file")
            << print(files_.filePath("none.png"), zv80) << 1 << "none.png: no such file";
        QTest::newRow("not a picture")
            << print(files_.filePath("garbage.png"), zv80) << 1 << "not a PNG or JPEG picture";
        QTest::newRow("bomb") << print(bomb, zv80) << 1 << "the picture is too large to print";
        QTest::newRow("16-bit PNG over the limit")
            << print(files_.filePath("deep.png"), zv80) << 1 << "the picture is too large to print";
        QTest::newRow("cut PNG") << print(files_.filePath("cut.png"), zv80) << 1
                                 << "cut.png: the picture is cut off";
        QTest::newRow("cut JPEG") << print(files_.filePath("cut.jpg"), zv80) << 1
                                  << "cut.jpg: the picture is cut off";
        // /dev/zero never ends, so a program that read it to the end would not return.
        QTest::newRow("device") << print(QStringLiteral("/dev/zero"), zv80) << 1
                                << "/dev/zero: not a regular file";
        QTest::newRow("FIFO") << print(files_.filePath("fifo.png"), zv80) << 1
                              << "fifo.png: not a regular file";
        QTest::newRow("folder") << print(files_.filePath("folder.png"), zv80) << 1
                                << "folder.png: not a regular file";
        // The message lists the catalogue's models, so a change of the sample data changes this
        // row too.
        QTest::newRow("unknown model")
            << print(label(), {"--model", "ZV-1", "--width", "5", "--height", "5"}) << 1
            << "unknown model \"ZV-1\"; the catalogue has: ZV-80, ZV-104, ZV-56";
        // The model is known here, unlike in the row above, but the attached device is a ZV-80.
        QTest::newRow("no matching printer")
            << print(label(), {"--model", "ZV-104", "--width", "5", "--height", "5"}) << 1
            << "no attached printer is a ZV-104";
        // One more than the 80 mm the catalogue allows. The message names the model, so the range
        // is checked after the model is looked up.
        QTest::newRow("width above the model's")
            << print(label(), {"--model", "ZV-80", "--width", "81", "--height", "5"}) << 2
            << "--width must be a whole number from 1 to 80 for ZV-80, not 81";
        QTest::newRow("height 0") << print(label(),
                                           {"--model", "ZV-80", "--width", "5", "--height", "0"})
                                  << 2 << "--height must be a whole number from 1";
        // Numbers outside each option's range and one word that is no number. The value is part of
        // the row's name because --copies occurs twice. The expected text stops before the range,
        // which differs between options.
        for (const auto &[option, value] :
             {std::pair{"--speed", "7"}, std::pair{"--density", "0"},
              std::pair{"--contrast", "251"}, std::pair{"--copies", "1000"},
              std::pair{"--copies", "two"}})
            QTest::addRow("%s %s", option, value)
                << print(label(), zv80 + QStringList{option, value}) << 2
                << QStringLiteral("%1 must be a whole number").arg(QLatin1String(option));
        QTest::newRow("no model") << print(label(), {"--width", "5", "--height", "5"}) << 2
                                  << "--model NAME is missing";
        // --copies comes last on the line, so nothing follows that could be taken for its value.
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
        // QTEST compares with the column of that name in the current row.
        QTEST(run.exitCode, "exitCode");
        QFETCH(QString, message);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // No refusal may come after a job was already sent.
        QVERIFY(jobFiles().isEmpty());
    }

    // Pages 2 and 3 of three A4 pages, 30 mm wide (42 mm high by the page's
    // shape), one job each; turned a quarter, each job is as many dots high
    // as the page is wide.
    void printPdfPrintsTheRange_data()
    {
        QTest::addColumn<QString>("rotation");
        QTest::addColumn<int>("rows");
        // 30 x 842/595 is 42.5 mm, cut to 42 whole millimetres; at 8 dots per mm that makes 336
        // rows.
        QTest::newRow("as it is") << "0" << 42 * 8;
        // 30 x 595/842 is 21.2 mm, cut to 21, which makes 168 rows.
        QTest::newRow("turned") << "90" << 21 * 8; // 30 × 595/842 mm high
    }
    void printPdfPrintsTheRange()
    {
        QFETCH(QString, rotation);
        QFETCH(int, rows);
        const Run run = runCli({QStringLiteral("print-pdf"), pdf(), QStringLiteral("--model"),
                                QStringLiteral("ZV-80"), QStringLiteral("--pages"),
                                QStringLiteral("2-3"), QStringLiteral("--width"),
                                QStringLiteral("30"), QStringLiteral("--rotate"), rotation});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(QLatin1String("Printed 2 of 2 pages (2-3)")),
                 qPrintable(run.out + run.err));
        QCOMPARE(jobFiles().size(), 2);
        // Both jobs are checked, so a turn applied to the first page alone would fail.
        for (const QString &job : jobFiles())
            QCOMPARE(VirtualPrinterJobs::decode(jobs_.filePath(job)).rows, rows);
    }

    // The default size of an A4 page (104 mm) is wider than the ZV-80 takes:
    // nothing is printed and the exit code says so.
    void printPdfRefusesPagesTooLargeForTheModel()
    {
        const Run run =
            runCli({QStringLiteral("print-pdf"), pdf(), QStringLiteral("--model"),
                    QStringLiteral("ZV-80"), QStringLiteral("--pages"), QStringLiteral("1")});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QLatin1String("1 page is larger than the ZV-80 allows")),
                 qPrintable(run.err));
        QVERIFY(jobFiles().isEmpty());
    }

    // A page that cannot be rendered is not printed as a blank page: the
    // pages before it print, the command fails naming it, and never says
    // "Printed".
    void printPdfFailsAtAPageThatCannotBeRendered()
    {
        const QString broken = files_.filePath(QStringLiteral("broken.pdf"));
        QVERIFY(writePdfWithABrokenPage(broken));
        const Run run =
            runCli({QStringLiteral("print-pdf"), broken, QStringLiteral("--model"),
                    QStringLiteral("ZV-80"), QStringLiteral("--pages"), QStringLiteral("1-3")});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QLatin1String("page 3 was not printed: it cannot be rendered")),
                 qPrintable(run.err));
        QVERIFY2(!run.out.contains(QLatin1String("Printed")), qPrintable(run.out));
        // Pages 1 and 2 were printed before page 3 failed, and their jobs stay.
        QCOMPARE(jobFiles().size(), 2);
    }

    // A PDF that spins or takes all memory ends the command with exit code 1
    // and the reason once the render helper hits its (here small) memory cap
    // or deadline; nothing is printed.
    void printPdfEndsAHostileDocument_data()
    {
        // The enum is passed as an int, which needs no metatype declaration, and cast back in the
        // test.
        QTest::addColumn<int>("kind");
        QTest::newRow("page tree loop") << int(HostilePdf::PageTreeLoop);
        QTest::newRow("inflating stream") << int(HostilePdf::InflatingStream);
    }
    void printPdfEndsAHostileDocument()
    {
        QFETCH(int, kind);
        const QString hostile = files_.filePath(QStringLiteral("hostile.pdf"));
        QVERIFY(writeHostilePdf(hostile, HostilePdf(kind)));
        // The limits go into a copy of the environment for this one run, so other tests render
        // with the usual ones. They are small so that the test meets them within seconds.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("OVRINTA_PDF_RENDER_MEMORY_MB"), QStringLiteral("384"));
        environment.insert(QStringLiteral("OVRINTA_PDF_DEADLINE_MS"), QStringLiteral("5000"));
        const Run run =
            runCli({QStringLiteral("print-pdf"), hostile, QStringLiteral("--model"),
                    QStringLiteral("ZV-80"), QStringLiteral("--pages"), QStringLiteral("1")},
                   QStringLiteral(CLI_PROGRAM), environment);
        QCOMPARE(run.exitCode, 1);
        // Both kinds of document end in the same message, whichever limit stops them.
        QVERIFY2(run.err.contains(QLatin1String("hostile.pdf: the PDF cannot be rendered")),
                 qPrintable(run.err));
        QVERIFY(jobFiles().isEmpty());
    }

    // Uses the same three column names as refusesWithAClearMessage_data(), because the test below
    // runs that function's body on these rows.
    void printPdfRefusesWithAClearMessage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // No --pages in here: each row adds its own range, and "no pages" relies on its absence.
        const QStringList zv80 = {QStringLiteral("--model"), QStringLiteral("ZV-80")};
        const auto print = [](const QString &file, const QStringList &more) {
            return QStringList{QStringLiteral("print-pdf"), file} + more;
        };
        QTest::newRow("not a PDF") << print(label(), zv80 + QStringList{"--pages", "1"}) << 1
                                   << "is not a PDF or is damaged";
        QTest::newRow("missing file")
            << print(files_.filePath("none.pdf"), zv80 + QStringList{"--pages", "1"}) << 1
            << "none.pdf: no such file";
        // The test document has three pages, so 4 is the first page beyond it. The program has to
        // open the document before it can judge the range, yet this still counts as a wrong
        // argument.
        QTest::newRow("pages beyond the document")
            << print(pdf(), zv80 + QStringList{"--pages", "2-4"}) << 2
            << "--pages must lie within 1-3";
        QTest::newRow("pages backwards") << print(pdf(), zv80 + QStringList{"--pages", "3-2"}) << 2
                                         << "--pages must go from a page";
        QTest::newRow("no pages") << print(pdf(), zv80) << 2 << "--pages A-B is missing";
        QTest::newRow("odd rotation")
            << print(pdf(), zv80 + QStringList{"--pages", "1", "--rotate", "45"}) << 2
            << "--rotate must be 0, 90, 180 or 270";
        // Both this width and the 90 in the next row are above the ZV-80's 80 mm, but a page
        // turned by a quarter is measured against 100 mm, so the two rows expect different
        // messages.
        QTest::newRow("width above the turned cap")
            << print(pdf(), zv80 + QStringList{"--pages", "1", "--rotate", "90", "--width", "101"})
            << 2 << "--width must be at most 100 mm";
        QTest::newRow("width above the model's")
            << print(pdf(), zv80 + QStringList{"--pages", "1", "--width", "90"}) << 2
            << "--width must be a whole number from 1 to 80 for ZV-80";
        QTest::newRow("dither") << print(pdf(), zv80 + QStringList{"--pages", "1", "--dither"}) << 2
                                << "--dither is for print-image only";
    }
    // QFETCH reads the row that is running, not the rows of a certain function, so the body can be
    // shared. It also checks that no job was printed.
    void printPdfRefusesWithAClearMessage() { refusesWithAClearMessage(); }

    void printFailuresExitWithTheReasonInsteadOfPrinted()
    {
        // The virtual printer's folder is a file: no job can be stored.
        QTemporaryDir scratch;
        const QString blocked = scratch.filePath(QStringLiteral("jobs"));
        QFile blocker(blocked);
        // Opening for writing creates the file, so the path exists but cannot serve as a folder.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ZARVO_VIRTUAL_PRINTER"), blocked);
        const Run run =
            runCli({QStringLiteral("print-image"), label(), QStringLiteral("--model"),
                    QStringLiteral("ZV-80"), QStringLiteral("--width"), QStringLiteral("50"),
                    QStringLiteral("--height"), QStringLiteral("30"), QStringLiteral("--copies"),
                    QStringLiteral("3")},
                   QStringLiteral(CLI_PROGRAM), environment);
        QCOMPARE(run.exitCode, 1);
        // Standard error must hold both the command's own line with the status and, checked below,
        // the virtual printer's reason.
        QVERIFY2(run.err.contains(QStringLiteral("ovrinta-cli: cannot print ") + label() +
                                  QStringLiteral(": the write did not complete (printer library "
                                                 "status -6)")),
                 qPrintable(run.err));
        QVERIFY2(run.err.contains(QLatin1String("Virtual printer: cannot store a job in")),
                 qPrintable(run.err));
        QVERIFY2(!run.out.contains(QLatin1String("Printed")), qPrintable(run.out));
    }

    // The printer library's lines, information and problems alike, reach
    // standard error; standard output holds only the command's own lines.
    void libraryLinesGoToStandardErrorOnly_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("jobsBlocked");
        QTest::addColumn<int>("exitCode");
        // A pattern that each line of standard output must match; empty means that nothing may be
        // written there.
        QTest::addColumn<QString>("commandLine");
        // Lines that must occur on standard error exactly as written here.
        QTest::addColumn<QStringList>("libraryLines");
        QTest::newRow("listing") << QStringList{QStringLiteral("printers")} << false << 0
                                 << QStringLiteral("^(Attached USB devices \\(position: product "
                                                   "id\\):|Printer models of attached devices:|  "
                                                   "\\S.*)$")
                                 << QStringList{
                                        QStringLiteral("0832"),
                                        QStringLiteral("Device Name: Virtual Printer, "
                                                       "Vendor ID: 5A52, Product ID: 0832")};
        QTest::newRow("failing print")
            << QStringList{QStringLiteral("print-image"), label(),
                           QStringLiteral("--model"),     QStringLiteral("ZV-80"),
                           QStringLiteral("--width"),     QStringLiteral("50"),
                           QStringLiteral("--height"),    QStringLiteral("30")}
            << true << 1 << QString()
            << QStringList{QStringLiteral("Vendor ID: 5A52"), QStringLiteral("Device added."),
                           QStringLiteral("Printer Selection Succeed!"),
                           QStringLiteral("The printer stays selected: the next job is sent to "
                                          "it.")};
    }
    void libraryLinesGoToStandardErrorOnly()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, jobsBlocked);
        QFETCH(int, exitCode);
        QFETCH(QString, commandLine);
        QFETCH(QStringList, libraryLines);
        // Declared outside the `if` because the folder is deleted with its object, and the
        // blocking file in it has to exist while the program runs.
        QTemporaryDir scratch;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (jobsBlocked) {
            // The virtual printer's folder is a file: the write fails.
            const QString blocked = scratch.filePath(QStringLiteral("jobs"));
            QFile blocker(blocked);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            environment.insert(QStringLiteral("ZARVO_VIRTUAL_PRINTER"), blocked);
        }
        const Run run = runCli(arguments, QStringLiteral(CLI_PROGRAM), environment);
        QCOMPARE(run.exitCode, exitCode);
        const QStringList errLines = run.err.split(QLatin1Char('\n'));
        // contains() on a list compares whole lines, so a library line with text added before or
        // after it would not count.
        for (const QString &line : libraryLines)
            QVERIFY2(errLines.contains(line),
                     qPrintable(line + QStringLiteral(" in:\n") + run.err));
        if (commandLine.isEmpty()) {
            QCOMPARE(run.out, QString());
            return;
        }
        const QRegularExpression own(commandLine);
        // Without this check an empty output would pass, as the loop below would have no line to
        // test.
        QVERIFY2(!run.out.isEmpty(), qPrintable(run.err));
        // The pattern is anchored at both ends and meant for a single line, hence the split. The
        // empty part after the last line break is skipped.
        for (const QString &line : run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            QVERIFY2(own.match(line).hasMatch(), qPrintable(line));
    }

    void modelsWithAHeadThePrinterLibraryCannotTakeAreRefused()
    {
        // A catalogue whose models all belong to attached devices, each with
        // its own product id.
        struct Case {
            const char *model;
            // In millimetres; the program multiplies it by 8 to get the dots of the head.
            int maxWidth;
            const char *productId;
            bool prints;
        };
        // The limit is 4096 dots: 512 mm gives exactly 4096 and prints, 513 mm gives 4104 and is
        // refused. 268435455 x 8 is 2147483640, still within a 32-bit int, while 268435456 x 8 is
        // 2147483648, one too many, so a product computed in an int would wrap.
        const Case cases[] = {
            {"ZV-Zero", 0, "0B00", false},         {"ZV-Minus", -1, "0B01", false},
            {"ZV-513", 513, "0B02", false},        {"ZV-Wrap", 268435456, "0B03", false},
            {"ZV-Huge", 268435455, "0B04", false}, {"ZV-512", 512, "0B05", true},
        };
        QTemporaryDir data;
        QJsonArray models;
        // The keys, "maxHight" and "defaultHight" included, are spelled as in the catalogue that
        // the program reads.
        for (const Case &c : cases)
            models.append(QJsonObject{{"modelNo", c.model},
                                      {"pidNo", c.productId},
                                      {"maxWidth", c.maxWidth},
                                      {"maxHight", 100},
                                      {"defaultWidth", 5},
                                      {"defaultHight", 5}});
        QFile catalogue(data.filePath(QStringLiteral("allModelInfo.json")));
        QVERIFY(catalogue.open(QIODevice::WriteOnly));
        catalogue.write(QJsonDocument(models).toJson());
        // Closing writes out what is still buffered, so the service finds the whole file.
        catalogue.close();
        // Put back after the block, so that later tests ask the shared service again and not the
        // one that has ended.
        const QByteArray usualHost = qgetenv("OVRINTA_CATALOGUE_HOST");
        {
            LocalCatalogueService wide(data.path());
            QVERIFY(wide.isRunning());
            for (const Case &c : cases) {
                // QtTest calls init() once for the whole function; here it clears the previous
                // case's job, so that the count below is for this case alone.
                init();
                // Taken after the second service has started, so the copy carries the environment
                // as it is while that service runs.
                QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
                // Gives the virtual printer the product id of this case, which makes the case's
                // model the attached one.
                environment.insert(QStringLiteral("ZARVO_VIRTUAL_PRINTER_PID"),
                                   QLatin1String(c.productId));
                const Run run =
                    runCli({QStringLiteral("print-image"), label(), QStringLiteral("--model"),
                            QLatin1String(c.model), QStringLiteral("--width"), QStringLiteral("5"),
                            QStringLiteral("--height"), QStringLiteral("5")},
                           QStringLiteral(CLI_PROGRAM), environment);
                QCOMPARE(run.exitCode, c.prints ? 0 : 1);
                QCOMPARE(jobFiles().size(), c.prints ? 1 : 0);
                // The expected number is computed in 64 bits: ZV-Wrap must be reported with
                // 2147483648 dots and ZV-Minus with -8.
                if (!c.prints)
                    QVERIFY2(run.err.contains(QStringLiteral(" a head of %1 dots; the printer "
                                                             "library takes 1 to 4096 dots")
                                                  .arg(qint64(c.maxWidth) * 8)),
                             qPrintable(run.err));
            }
        }
        qputenv("OVRINTA_CATALOGUE_HOST", usualHost);
    }

    void catalogueTextsReachTheTerminalClean()
    {
        // A catalogue whose names and ids carry line breaks and escape
        // sequences, for the attached virtual printer.
        QTemporaryDir data;
        QFile catalogue(data.filePath(QStringLiteral("allModelInfo.json")));
        QVERIFY(catalogue.open(QIODevice::WriteOnly));
        // In a raw string the compiler leaves the backslashes alone, so these are JSON escapes,
        // and the control characters appear when the program parses the catalogue.
        catalogue.write(R"([{"id": 1, "modelNo": "ZV\r\n80 \u001b[2J\u001b]0;pwned\u0007\u009b31m",
            "defaultHight": 30, "defaultWidth": 50, "maxHight": 135, "maxWidth": 80,
            "pidNo": "0832", "command": "x\u001b"}])");
        catalogue.close();
        const QByteArray host = qgetenv("OVRINTA_CATALOGUE_HOST");
        // Declared outside the block, so the result is still there when the service has ended and
        // the host is restored.
        Run run;
        {
            LocalCatalogueService hostile(data.path());
            QVERIFY(hostile.isRunning());
            run = runCli({QStringLiteral("printers")});
        }
        qputenv("OVRINTA_CATALOGUE_HOST", host);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(
                     QStringLiteral("ZV\uFFFD\uFFFD80 \uFFFD[2J\uFFFD]0;pwned\uFFFD\uFFFD31m: "
                                    "product id 0832")),
                 qPrintable(run.out));
        // Covers the whole output, not just the name: apart from line breaks, nothing below 0x20
        // and nothing from 0x7f to 0x9f may appear.
        for (const QChar c : run.out)
            QVERIFY2(c == QLatin1Char('\n') ||
                         (c.unicode() >= 0x20 && (c.unicode() < 0x7f || c.unicode() > 0x9f)),
                     qPrintable(QString::number(c.unicode(), 16)));
    }

    void withoutThePrinterLibraryTheLoaderSaysWhy()
    {
        // A copy of the program away from the build tree finds no library.
        QTemporaryDir elsewhere;
        const QString lonely = elsewhere.filePath(QStringLiteral("ovrinta-cli"));
        // QFile::copy keeps the permissions, so the copy can be executed.
        QVERIFY(QFile::copy(QStringLiteral(CLI_PROGRAM), lonely));
        const Run run = runCli({QStringLiteral("printers")}, lonely);
        // Code 1 comes from the program itself: a missing library linked at build time would end
        // the process in the system's loader, with 127, before main ran.
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QLatin1String("libzarvo-mac.so: cannot open shared object file")),
                 qPrintable(run.err));
    }

  private:
    // Three A4 pages, written once.
    QString pdf()
    {
        // Made at the first call and used again by later tests, which just read it.
        const QString path = files_.filePath(QStringLiteral("report.pdf"));
        if (!QFile::exists(path))
            writeTestPdf(path, {kA4Points, kA4Points, kA4Points});
        return path;
    }

    // Writes a file into the shared input folder. A failed check marks the running test as failed
    // but returns from this helper alone.
    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(files_.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    QString label() const { return files_.filePath(QStringLiteral("label.png")); }
    // Reads the folder anew at each call, so it shows the jobs of the runs so far.
    QStringList jobFiles() const { return QDir(jobs_.path()).entryList(QDir::Files); }

    QTemporaryDir files_;
    QTemporaryDir jobs_;
    QTemporaryDir cacheHome_;
    // Declared last, so it is destroyed first. It starts with the test object, before
    // initTestCase() checks that it is running.
    LocalCatalogueService service_{QStringLiteral(SAMPLE_DATA_DIR)};
};

// Makes a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(CliTest)

#include "CliTest.moc"
