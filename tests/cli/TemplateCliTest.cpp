// SPDX-License-Identifier: Apache-2.0
// The template and label-file commands of ovrinta-cli, run as a user runs
// them, with a template database of the test's own and the virtual printer.

#include "support/FullDisk.h"
#include "support/LocalCatalogueService.h"
#include "support/ProgramRun.h"
#include "support/VirtualPrinterJobs.h"

#include "composition/ElementKindRegistration.h"
#include "label/LabelPrinterProvider.h"
#include "label/model/LabelModel.h"
#include "records/LabelFile.h"
#include "shell/Theme.h"
#include "templates/LocalDataBaseSave.h"
#include "templates/TemplateDatabaseHelper.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>
#include <sys/stat.h>

namespace {

using Run = ProgramRun;

// Each call starts the built program as a process of its own, so two runs share nothing but the
// folders named in the environment and the files passed by path. The program's path is a macro
// that the build has to define.
Run runCli(const QStringList &arguments)
{
    return runProgram(QStringLiteral(CLI_PROGRAM), arguments);
}

// A 40 × 30 mm label with a text, a barcode and a QR code.
const char kShopLabel[] =
    "{ "
    "  \"containerName\": \"Shop\", "
    "  \"containerWidth\": 40, "
    "  \"containerHeight\": 30, "
    "  \"widgets\": [ "
    "    {\"type\": \"Text\", \"contentData\": \"Fresh bread\", \"offsetDx\": 10.0, \"offsetDy\": "
    "10.0, "
    "     \"widthSize\": 400.0, \"fontSize\": 60.0, \"isBold\": 1, \"alignment\": \"left\"}, "
    "    {\"type\": \"Barcode\", \"contentData\": \"4006381333931\", \"offsetDx\": 10.0, "
    "\"offsetDy\": 120.0, "
    "     \"widthSize\": 500.0, \"height\": 200.0, \"fontSize\": 25.0, \"barEncodingType\": "
    "\"EAN-13\"}, "
    "    {\"type\": \"Qrcode\", \"contentData\": \"https://example.invalid/bread\", \"offsetDx\": "
    "600.0, "
    "     \"offsetDy\": 100.0, \"widthSize\": 250.0} "
    "  ] "
    "}";

// The buffer writes straight into `bytes`, so the array holds the encoded picture as soon as
// `save` returns. `format` is a Qt image format name such as "PNG" or "JPEG".
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The side is what sets one test picture apart from another: squares of 90 and 91 pixels encode to
// different bytes, and the same side gives the same picture again.
QImage blackSquare(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

// A 30 × 30 mm label (700 × 700 canvas units) of a picture and an icon, both
// black squares, embedded in the file; `picture` tells the pictures of two
// such labels apart.
QByteArray picturesLabel(const QString &name, int picture)
{
    // The icon is the same 200-pixel square in each label made here; only the photo's side follows
    // `picture`. Two labels made with the same number therefore carry the same photo whatever
    // their names are.
    const QJsonObject icon{
        {"type", "Emoji"},
        {"contentData", "Icon"},
        {"offsetDx", 0.0},
        {"offsetDy", 5.0},
        {"widthSize", 150.0},
        {"selectedEmojiIcons", QString::fromLatin1(encoded(blackSquare(200), "PNG").toBase64())}};
    const QJsonObject image{
        {"type", "Image"},
        {"contentData", "photo.png"},
        {"offsetDx", 300.0},
        {"offsetDy", 300.0},
        {"widthSize", 200.0},
        {"pictureData", QString::fromLatin1(encoded(blackSquare(picture), "PNG").toBase64())}};
    const QJsonObject label{{"containerName", name},
                            {"containerWidth", 30},
                            {"containerHeight", 30},
                            {"widgets", QJsonArray{icon, image}}};
    return QJsonDocument(label).toJson();
}

// The label as the label screen captures it for printing, in this process.
QImage capture(const QByteArray &json, const QString &pictureFolder)
{
    // A label file that does not read gives a null image here, and so does a failed capture
    // through `value_or` below. The error text is dropped, so a caller sees the failure only as an
    // image of the wrong size or content.
    QString error;
    const std::optional<LabelFile> label = readLabelFile(json, pictureFolder, error);
    if (!label)
        return {};
    LabelModel model;
    appendTemplateRows(model, {label->widgets, std::nullopt});
    LabelPrinterProvider printer(model);
    printer.labelWidth = label->label.containerWidth;
    printer.labelHeight = label->label.containerHeight;
    // The result is turned into RGB32 because QImage's comparison also compares formats: the same
    // pixels held in another format would count as different.
    return printer.convertWidgetToImage(printer.labelWidth)
        .value_or(QImage())
        .convertToFormat(QImage::Format_RGB32);
}

// Whether the printed dots show the drawn label somewhere across the head:
// a dot under every black pixel and none under a white one.
bool printedAsDrawn(const QImage &dots, const QImage &drawn)
{
    // One grey byte per pixel lets both images be read through `constScanLine` and compared with
    // plain thresholds, whatever formats they came in.
    const QImage printed = dots.convertToFormat(QImage::Format_Grayscale8);
    const QImage grey = drawn.convertToFormat(QImage::Format_Grayscale8);
    if (printed.height() != grey.height())
        return false;
    // The print head can be wider than the label, and where the label sits across it is not fixed
    // here, so each left offset at which the label fits is tried. With 640 dots printed and 240
    // drawn, that is offsets 0 to 400. An image wider than the printed dots fits nowhere and gives
    // false.
    for (int left = 0; left + grey.width() <= printed.width(); ++left) {
        bool same = true;
        for (int y = 0; same && y < grey.height(); ++y) {
            for (int x = 0; same && x < grey.width(); ++x) {
                // The heights were found equal, so row y of one is row y of the other; only the
                // column is shifted by `left`. Both loops stop at the first pixel that differs,
                // which keeps trying many offsets cheap.
                const uchar drawnGrey = grey.constScanLine(y)[x];
                const bool dot = printed.constScanLine(y)[left + x] < 128;
                // Greys from 65 to 191, such as smoothed edges, may print either way and are
                // accepted. A pixel of 64 or less must have a dot and one of 192 or more must have
                // none: 30 needs a dot, 230 forbids it, 120 fits both.
                same = drawnGrey > 64 && drawnGrey < 192 ? true : dot == (drawnGrey <= 64);
            }
        }
        if (same)
            return true;
    }
    return false;
}

} // namespace

// Runs the command line program against one template database that lives through the whole class,
// and checks its exit codes, messages, output files and printer jobs, partly against labels drawn
// in this process. Qt Test calls the private slots in the order they are declared, and later tests
// lean on earlier ones: the first imports "Shop" as template 1 and writes shop.png, and the
// pictures test leaves the template "Pictures" and its one stored picture. A new test that adds
// templates or pictures must be placed with that in mind, and a single test run alone may fail.
class TemplateCliTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase()
    {
        // A failure in `initTestCase` keeps the test functions from running at all, so a catalogue
        // service that did not start shows up here once and not as a string of failed commands.
        QVERIFY(service_.isRunning());
        qputenv("ZARVO_VIRTUAL_PRINTER", QFile::encodeName(jobs_.path()));
        // A value inherited from the shell that started the tests would otherwise stay set beside
        // the printer folder chosen above.
        qunsetenv("ZARVO_VIRTUAL_PRINTER_PID");
        // The command line's template database lies in this folder.
        qputenv("XDG_DATA_HOME", QFile::encodeName(data_.path()));
        // The catalogue the program keeps between runs lies in this one.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheHome_.path()));
        writeFile(QStringLiteral("shop.json"), kShopLabel);
        // The command line runs in processes of its own, so what it sets up does not reach this
        // one. `capture` and the first test read and draw labels here, and they need the element
        // kinds and the same fonts for a pixel-exact comparison.
        registerElementKinds();
        // The program's fonts, as the command line draws with them.
        Theme::installFonts();
    }

    // Qt Test calls this before each test function and each data row. Clearing the jobs lets a
    // test expect an exact number of them, such as 4 or none, without counting what earlier tests
    // printed.
    void init() { VirtualPrinterJobs(jobs_.path()).clear(); }

    // Draws one label in three ways and expects the same pixels: rendered by the program, stored
    // as the thumbnail on import, and captured in this process. It has to run first, since it
    // fills the empty database.
    void importedLabelIsListedAndRenderedAsTheLabelScreenDrawsIt()
    {
        Run run = runCli({QStringLiteral("import-template"), file(QStringLiteral("shop.json"))});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        run = runCli({QStringLiteral("templates")});
        QCOMPARE(run.exitCode, 0);
        // The whole output is compared, so this also proves that nothing else is listed. The
        // leading 1 is the number by which the next test exports the template.
        QCOMPARE(run.out, QStringLiteral("1\tShop\t40 x 30 mm\n"));

        const QString rendered = file(QStringLiteral("shop.png"));
        run = runCli({QStringLiteral("render-template"), QStringLiteral("Shop"),
                      QStringLiteral("-o"), rendered});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const QImage picture(rendered);
        QCOMPARE(picture.size(), QSize(320, 240)); // 8 dots per mm

        // The file has no thumbnail: the templates page shows the drawn label.
        const QString exported = file(QStringLiteral("with-thumbnail.json"));
        run = runCli({QStringLiteral("export-template"), QStringLiteral("Shop"),
                      QStringLiteral("-o"), exported});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QFile exportedFile(exported);
        QVERIFY(exportedFile.open(QIODevice::ReadOnly));
        const QString thumbnail = QJsonDocument::fromJson(exportedFile.readAll())
                                      .object()
                                      .value(QStringLiteral("containerImageBitmapData"))
                                      .toString();
        // All sides are brought to RGB32 before comparing, since a PNG can load in another format
        // and QImage treats images of different formats as unequal.
        QCOMPARE(QImage::fromData(QByteArray::fromBase64(thumbnail.toLatin1()))
                     .convertToFormat(QImage::Format_RGB32),
                 picture.convertToFormat(QImage::Format_RGB32));

        // The same label drawn here by the label screen's capture.
        QString error;
        const std::optional<LabelFile> label = readLabelFile(kShopLabel, data_.path(), error);
        QVERIFY2(label, qPrintable(error));
        LabelModel model;
        appendTemplateRows(model, {label->widgets, std::nullopt});
        LabelPrinterProvider printer(model);
        // The size is set from the numbers in the label text, 40 and 30, and the capture is asked
        // for that same width. Changing the size in the sample label means changing these lines
        // and the 320 x 240 above.
        printer.labelWidth = 40;
        printer.labelHeight = 30;
        const std::optional<QImage> capture = printer.convertWidgetToImage(40);
        QVERIFY(capture);
        QCOMPARE(picture.convertToFormat(QImage::Format_RGB32),
                 capture->convertToFormat(QImage::Format_RGB32));
    }

    // Takes "Shop" out of the database and back in under another name, then compares the pictures
    // of the exported file, the copy and the original. It needs template 1 and shop.png from the
    // test before.
    void exportedLabelImportsAndRendersTheSame()
    {
        const QString exported = file(QStringLiteral("exported.json"));
        // The template is named by its number here, where other tests use its name, so both ways
        // of choosing one are covered.
        Run run = runCli({QStringLiteral("export-template"), QStringLiteral("1"),
                          QStringLiteral("-o"), exported});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        run = runCli({QStringLiteral("import-template"), exported, QStringLiteral("--name"),
                      QStringLiteral("Copy")});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // Without `--name` the file's own name, "Shop", is used, and that is taken. The import
        // before succeeded with the same file only because it was renamed.
        run = runCli({QStringLiteral("import-template"), exported});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QLatin1String("exists already")), qPrintable(run.err));

        const QString fromLabel = file(QStringLiteral("label.png"));
        const QString fromCopy = file(QStringLiteral("copy.png"));
        QCOMPARE(runCli({QStringLiteral("render-label"), exported, QStringLiteral("-o"), fromLabel})
                     .exitCode,
                 0);
        QCOMPARE(runCli({QStringLiteral("render-template"), QStringLiteral("Copy"),
                         QStringLiteral("-o"), fromCopy})
                     .exitCode,
                 0);
        // No format conversion is needed: all three pictures are PNG files written by the same
        // program and loaded the same way.
        QCOMPARE(QImage(fromLabel), QImage(file(QStringLiteral("shop.png"))));
        QCOMPARE(QImage(fromCopy), QImage(fromLabel));
    }

    // Each row pairs the bytes of a file with a part of the message that must name its fault.
    // Apart from that fault a row is kept as valid as it can be, so that another check does not
    // refuse the file first with a different message.
    void filesThatAreNotLabelsAreRefusedAndChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("not json") << QByteArray("hello") << "this is not JSON";
        QTest::newRow("array") << QByteArray("[1, 2]") << "the JSON is not an object";
        // Both sizes are left out here, and the message expected is the one about the height.
        QTest::newRow("no size") << QByteArray("{\"containerName\": \"x\", \"widgets\": []}")
                                 << "\"containerHeight\" is missing";
        QTest::newRow("no widgets")
            << QByteArray(
                   "{\"containerName\": \"x\", \"containerWidth\": 4, \"containerHeight\": 3}")
            << "\"widgets\" is not a list";
        // Elements are counted from 1 in the messages, so the first entry of the list is "element
        // 1".
        QTest::newRow("unknown type")
            << QByteArray(
                   "{\"containerName\": \"x\", \"containerWidth\": 4, \"containerHeight\": 3, "
                   "                             \"widgets\": [{\"type\": \"Sticker\", "
                   "\"contentData\": \"\", \"offsetDx\": 0, "
                   "                                          \"offsetDy\": 0, \"widthSize\": 1}]}")
            << "element 1 of \"widgets\": \"Sticker\" is not an element type";
        // The name lacks its hyphen: "EAN13" is refused while "EAN-13" is accepted, so barcode
        // types have to be spelled exactly. The expected text lists the accepted names in order,
        // so it has to be changed along with that list.
        QTest::newRow("unknown barcode type")
            << QByteArray(
                   "{\"containerName\": \"x\", \"containerWidth\": 4, \"containerHeight\": 3, "
                   "\"widgets\": [{\"type\": \"Barcode\", \"contentData\": \"123\", "
                   "\"offsetDx\": 0, \"offsetDy\": 0, \"widthSize\": 1, "
                   "\"fontSize\": 25.0, \"barEncodingType\": \"EAN13\"}]}")
            << "element 1 of \"widgets\": \"EAN13\" is not a barcode type (Code128, UPC-A, EAN-8, "
               "EAN-13, Code93, Code39, CodeBar, DataMatrix, GS1 DataMatrix, GS1-128, PDF417, "
               "Aztec, ITF-14, UPC-E)";
        QTest::newRow("text without font size")
            << QByteArray(
                   "{\"containerName\": \"x\", \"containerWidth\": 4, \"containerHeight\": 3, "
                   "                             \"widgets\": [{\"type\": \"Text\", "
                   "\"contentData\": \"\", \"offsetDx\": 0, "
                   "                                          \"offsetDy\": 0, \"widthSize\": 1}]}")
            << "element 1 of \"widgets\": the value of \"fontSize\" is missing";
        // A barcode needs its font size just as a text does; the type given here is a valid one,
        // so the missing size is the only fault.
        QTest::newRow("barcode without font size")
            << QByteArray(
                   "{\"containerName\": \"x\", \"containerWidth\": 4, \"containerHeight\": 3, "
                   "\"widgets\": [{\"type\": \"Barcode\", \"contentData\": \"123\", "
                   "\"offsetDx\": 0, \"offsetDy\": 0, \"widthSize\": 1, "
                   "\"barEncodingType\": \"Code128\"}]}")
            << "element 1 of \"widgets\": the value of \"fontSize\" is missing";
        // The table has one row and one column, but its cell starts at column 0 and spans 5, so it
        // would reach over columns 0 to 4 where only column 0 exists.
        QTest::newRow("cell outside its table")
            << QByteArray(
                   "{\"containerName\": \"x\", \"containerWidth\": 4, \"containerHeight\": 3, "
                   "                             \"widgets\": [{\"type\": \"Table\", "
                   "\"contentData\": \"Table\", \"offsetDx\": 0, "
                   "                                          \"offsetDy\": 0, \"widthSize\": 0, "
                   "\"rowCount\": 1, "
                   "                                          \"columnCount\": 1, "
                   "\"tablesRowHeights\": [[50.0]], "
                   "                                          \"tablesColumnWidths\": [[100.0]], "
                   "                                          \"tablesCells\": [[{\"text\": \"\", "
                   "\"colSpan\": 5, "
                   "                                            \"rowSpan\": 1, \"rowIndex\": 0, "
                   "\"colIndex\": 0, "
                   "                                            \"fontSize\": 14.0}]]}]}")
            << "a table cell lies outside its grid";
        // 10001 characters is one more than the limit in the message. The `+` binds tighter than
        // `<<`, so the joined pieces arrive as a single value for the content column.
        QTest::newRow("text too long")
            << "{\"containerName\": \"x\", \"containerWidth\": 4, \"containerHeight\": 3, "
               "\"widgets\": [{\"type\": \"Text\", \"contentData\": \"" +
                   QByteArray(10001, 'w') +
                   "\", \"offsetDx\": 0, \"offsetDy\": 0, \"widthSize\": 1, "
                   "\"fontSize\": 25.0}]}"
            << "element 1 of \"widgets\": \"contentData\" holds 10001 characters; a text holds at "
               "most 10000";
        // An asterisk is not in the base64 alphabet. A decoder that skips unknown characters, as
        // Qt's does by default, would give empty data here and not an error, so the text has to be
        // checked for itself.
        QTest::newRow("bad base64")
            << QByteArray(
                   "{\"containerName\": \"x\", \"containerWidth\": 4, \"containerHeight\": 3, "
                   "                             \"containerImageBitmapData\": \"***\", "
                   "\"widgets\": []}")
            << "\"containerImageBitmapData\" is not base64 text";
    }

    // Runs once for each row above. Importing must fail with the row's message and leave the
    // listing as it was, and rendering the same file must fail without leaving a picture behind.
    void filesThatAreNotLabelsAreRefusedAndChangeNothing()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        writeFile(QStringLiteral("bad.json"), content);
        // The listing is read anew for each row and compared as a whole, so the test does not
        // depend on which templates earlier tests have stored.
        const QString before = runCli({QStringLiteral("templates")}).out;
        const Run run =
            runCli({QStringLiteral("import-template"), file(QStringLiteral("bad.json"))});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QCOMPARE(runCli({QStringLiteral("templates")}).out, before);
        const Run render = runCli({QStringLiteral("render-label"), file(QStringLiteral("bad.json")),
                                   QStringLiteral("-o"), file(QStringLiteral("bad.png"))});
        QCOMPARE(render.exitCode, 1);
        // The rows share this path, so a picture left behind by one row would fail the rows after
        // it too.
        QVERIFY(!QFile::exists(file(QStringLiteral("bad.png"))));
    }

    // Opening a FIFO for reading normally blocks until someone opens it for writing, and nobody
    // does so here. The program therefore has to look at the kind of file before it reads, or the
    // run would hang.
    void aFifoIsNotRead()
    {
        const QString fifo = file(QStringLiteral("fifo.json"));
        QVERIFY(::mkfifo(QFile::encodeName(fifo), 0600) == 0);
        const Run run = runCli({QStringLiteral("import-template"), fifo});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QLatin1String("not a regular file")), qPrintable(run.err));
    }

    // Prints the same label once from the database and once from its file, and expects identical
    // dots from both ways. It relies on the "Shop" template and shop.json being the same label.
    void printTemplateAndPrintLabelPrintTheLabelAtItsSize()
    {
        const QStringList zv80 = {QStringLiteral("--model"), QStringLiteral("ZV-80"),
                                  QStringLiteral("--copies"), QStringLiteral("2")};
        Run run =
            runCli(QStringList{QStringLiteral("print-template"), QStringLiteral("Shop")} + zv80);
        // Output and errors are joined for the failure text, so whichever stream the program used
        // to explain itself is shown.
        QVERIFY2(run.exitCode == 0, qPrintable(run.err + run.out));
        run = runCli(QStringList{QStringLiteral("print-label"), file(QStringLiteral("shop.json"))} +
                     zv80);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err + run.out));
        const QStringList jobs = VirtualPrinterJobs(jobs_.path()).files();
        QCOMPARE(jobs.size(), 4); // two copies each
        QImage first;
        // The first job becomes the pattern for the other three. That compares the copies with
        // each other and the template's print with the file's in one pass.
        for (const QString &job : jobs) {
            const VirtualPrinterJobs::Decoded decoded = VirtualPrinterJobs::decode(job);
            QCOMPARE(decoded.rows, 240); // 30 mm at 8 dots per mm
            if (first.isNull())
                first = decoded.dots;
            else
                QCOMPARE(decoded.dots, first);
        }
        // The template brings its own size, so a width on the command line is turned down with
        // exit code 2. The unknown template below ends with 1, the code expected for commands that
        // are well formed but cannot be carried out.
        run = runCli({QStringLiteral("print-template"), QStringLiteral("Shop"),
                      QStringLiteral("--model"), QStringLiteral("ZV-80"), QStringLiteral("--width"),
                      QStringLiteral("10")});
        QCOMPARE(run.exitCode, 2);
        run = runCli({QStringLiteral("print-template"), QStringLiteral("Nothing"),
                      QStringLiteral("--model"), QStringLiteral("ZV-80")});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QLatin1String("there is no template \"Nothing\"")),
                 qPrintable(run.err));
    }

    // A symbol too small to scan is drawn and printed all the same, and the
    // command line says which and how wide it must be.
    void aSymbolTooSmallToScanIsDrawnWithAWarning()
    {
        // The variants of the sample label are made by replacing text, so the spacing and number
        // format in the sample matter: a pattern that no longer occurs leaves the label unchanged
        // and reports nothing. The width 500.0 occurs only in the barcode, which is why nothing
        // else shrinks here.
        QByteArray small = kShopLabel;
        small.replace("\"widthSize\": 500.0", "\"widthSize\": 150.0");
        writeFile(QStringLiteral("small.json"), small);
        const QString png = file(QStringLiteral("small.png"));
        const Run run = runCli({QStringLiteral("render-label"), file(QStringLiteral("small.json")),
                                QStringLiteral("-o"), png});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY(QFile::exists(png));
        // The barcode is the second element of the label but is called "Barcode 1", since the
        // number counts elements of its own kind. The check stops before the advised width, so it
        // does not depend on how that is worked out.
        QVERIFY2(run.err.contains(QStringLiteral("ovrinta-cli: Barcode 1 “4006381333931”: Too "
                                                 "small to scan: make it at least ")),
                 qPrintable(run.err));
        // The QR code keeps its width of 250 units, so a warning about it would mean that the
        // check complains about symbols that are large enough.
        QVERIFY2(!run.err.contains(QStringLiteral("QR code")), qPrintable(run.err));
    }

    // Puts a barcode that cannot be encoded through the four commands that would print or render
    // it, and expects the same reason from each. Import and export still work, so the template can
    // be kept and handed on.
    void aLabelWithARefusedBarcodeIsNeitherPrintedNorRendered()
    {
        // A wrong check digit: drawn as anything, it would print a wrong number.
        QByteArray refused = kShopLabel;
        // EAN-13 weights its first twelve digits 1 and 3 in turn. For 400638133393 the sum is 89,
        // so the check digit that brings it to 90 is 1, and ending in 2 makes the number wrong.
        // The new name keeps the import from clashing with "Shop".
        refused.replace("4006381333931", "4006381333932").replace("\"Shop\"", "\"Refused\"");
        writeFile(QStringLiteral("refused.json"), refused);
        const QString why = QStringLiteral("Barcode 1 “4006381333932” (EAN-13) cannot be printed: "
                                           "EAN-13: the check digit is 2 but should be 1");
        const QStringList zv80 = {QStringLiteral("--model"), QStringLiteral("ZV-80")};
        const QString png = file(QStringLiteral("refused.png"));
        // The list is only built here. Two of its commands name the template "Refused", so the
        // import below has to come before the loop that runs them.
        const QList<QStringList> stopped = {
            QStringList{QStringLiteral("print-label"), file(QStringLiteral("refused.json"))} + zv80,
            {QStringLiteral("render-label"), file(QStringLiteral("refused.json")),
             QStringLiteral("-o"), png},
            QStringList{QStringLiteral("print-template"), QStringLiteral("Refused")} + zv80,
            {QStringLiteral("render-template"), QStringLiteral("Refused"), QStringLiteral("-o"),
             png},
        };
        // The template is kept as it is; only what would print stops.
        const Run imported =
            runCli({QStringLiteral("import-template"), file(QStringLiteral("refused.json"))});
        QVERIFY2(imported.exitCode == 0, qPrintable(imported.err));
        for (const QStringList &arguments : stopped) {
            const Run run = runCli(arguments);
            QCOMPARE(run.exitCode, 1);
            QVERIFY2(run.err.contains(why), qPrintable(run.err));
        }
        // Looked at once after the loop: `init` emptied the folder before this test, so a job
        // found here could only come from one of the four commands.
        QVERIFY(VirtualPrinterJobs(jobs_.path()).files().isEmpty());
        QVERIFY(!QFile::exists(png));

        // Its thumbnail shows the red caption and no bars a reader could take.
        const QString exported = file(QStringLiteral("refused-export.json"));
        const Run run = runCli({QStringLiteral("export-template"), QStringLiteral("Refused"),
                                QStringLiteral("-o"), exported});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QFile exportedFile(exported);
        QVERIFY(exportedFile.open(QIODevice::ReadOnly));
        const QImage thumbnail =
            QImage::fromData(
                QByteArray::fromBase64(QJsonDocument::fromJson(exportedFile.readAll())
                                           .object()
                                           .value(QStringLiteral("containerImageBitmapData"))
                                           .toString()
                                           .toLatin1()))
                .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(thumbnail.size(), QSize(320, 240));
        int red = 0;
        int blackUnderTheCaption = 0;
        // The barcode's box: canvas (15, 125) to (521, 331) at 320 / 900 dots per unit.
        const double scale = 320.0 / 900.0;
        // The corners follow from the barcode's numbers: offset 10 plus margin 5 gives 15, and 120
        // plus 5 gives 125. Adding the size with a border of 3 on each side, 500 + 6 and 200 + 6,
        // gives 521 and 331. In dots the box runs from about (5, 44) to (185, 118).
        const QRect box = QRectF(QPointF(15, 125) * scale, QPointF(521, 331) * scale).toRect();
        // `bottom` and `right` of a QRect name the last row and column inside it, so both loops
        // include them.
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                const QColor c = thumbnail.pixelColor(x, y);
                // The limits are loose because smoothed text mixes the caption's red with the
                // background. Red needs a strong red channel and two weak ones; black needs all
                // three channels under 100, so pure red (255, 0, 0) never counts as black.
                red += c.red() > 180 && c.green() < 120 && c.blue() < 120 ? 1 : 0;
                blackUnderTheCaption += qMax(c.red(), qMax(c.green(), c.blue())) < 100 ? 1 : 0;
            }
        }
        // More than 20 pixels rules out a few stray ones, while the exact number is left open
        // since it depends on how the caption's letters are drawn.
        QVERIFY(red > 20);
        QCOMPARE(blackUnderTheCaption, 0);
    }

    // Takes one capture made in this process as the pattern, checks it at a few points against the
    // label's numbers, and then holds render, thumbnail and print against it. The template and the
    // picture it stores are needed by a later test.
    void picturesAndIconsAreDrawnAndPrintedAsTheProgramDrawsThem()
    {
        writeFile(QStringLiteral("pictures.json"), picturesLabel(QStringLiteral("Pictures"), 90));
        QTemporaryDir folder;
        // The label is read with a throwaway folder for its pictures, so this read leaves the
        // program's own picture folder alone, whose files a later test counts.
        const QImage drawn = capture(picturesLabel(QStringLiteral("Pictures"), 90), folder.path());
        QCOMPARE(drawn.size(), QSize(240, 240));
        // The icon's box (150 units from (0, 5), margin 5, border 3) is
        // filled; the 90-pixel picture sits unscaled in the middle of its
        // 200-unit box, around (400, 400). 700 units are 240 dots.
        const auto at = [&drawn](double x, double y) {
            return drawn.pixel(int(x * 240 / 700), int(y * 240 / 700));
        };
        // The first two points lie inside the icon and the photo. (400, 340) is inside the photo's
        // box but above the 90-pixel square, so it would turn black if the photo were stretched to
        // its box. (250, 80) lies between the icon and the photo.
        QCOMPARE(at(75, 80), qRgb(0, 0, 0));
        QCOMPARE(at(400, 400), qRgb(0, 0, 0));
        QCOMPARE(at(400, 340), qRgb(255, 255, 255));
        QCOMPARE(at(250, 80), qRgb(255, 255, 255));

        const QString rendered = file(QStringLiteral("pictures.png"));
        Run run = runCli({QStringLiteral("render-label"), file(QStringLiteral("pictures.json")),
                          QStringLiteral("-o"), rendered});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(QImage(rendered).convertToFormat(QImage::Format_RGB32), drawn);

        // Imported, its card shows the label as drawn, and the template
        // renders and prints as drawn.
        run = runCli({QStringLiteral("import-template"), file(QStringLiteral("pictures.json"))});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(thumbnailOf(QStringLiteral("Pictures")), drawn);
        run = runCli({QStringLiteral("render-template"), QStringLiteral("Pictures"),
                      QStringLiteral("-o"), rendered});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(QImage(rendered).convertToFormat(QImage::Format_RGB32), drawn);

        const QStringList zv80 = {QStringLiteral("--model"), QStringLiteral("ZV-80")};
        run = runCli(QStringList{QStringLiteral("print-template"), QStringLiteral("Pictures")} +
                     zv80);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err + run.out));
        run = runCli(
            QStringList{QStringLiteral("print-label"), file(QStringLiteral("pictures.json"))} +
            zv80);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err + run.out));
        const QStringList jobs = VirtualPrinterJobs(jobs_.path()).files();
        // No `--copies` is given, so each of the two commands prints one label.
        QCOMPARE(jobs.size(), 2);
        // The dots cover the width of the head and not just the label, so they are searched for
        // the drawing and not compared with it directly.
        for (const QString &job : jobs)
            QVERIFY(printedAsDrawn(VirtualPrinterJobs::decode(job).dots, drawn));
    }

    // Checks the sentence printed on success, which names a template by its name and a label file
    // by both its name and its path. The comparison ends at "(device " because what follows
    // depends on the virtual printer.
    void printedLabelsAreNamedInTheAnswer()
    {
        const QStringList zv80 = {QStringLiteral("--model"), QStringLiteral("ZV-80")};
        Run run =
            runCli(QStringList{QStringLiteral("print-template"), QStringLiteral("Shop")} + zv80);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err + run.out));
        QVERIFY2(run.out.startsWith(QLatin1String(
                     "Printed 1 copy of template \"Shop\" at 40 x 30 mm on ZV-80 (device ")),
                 qPrintable(run.out));
        run = runCli(QStringList{QStringLiteral("print-label"), file(QStringLiteral("shop.json"))} +
                     zv80);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err + run.out));
        QVERIFY2(run.out.startsWith(QStringLiteral("Printed 1 copy of label \"Shop\" of %1 at 40 "
                                                   "x 30 mm on ZV-80 (device ")
                                        .arg(file(QStringLiteral("shop.json")))),
                 qPrintable(run.out));
    }

    // Adds a fourth element whose picture file does not exist. The label is still rendered and the
    // run succeeds; the missing picture is only reported, by its full path.
    void aPictureThatCannotBeDrawnIsNamed()
    {
        QJsonObject label = QJsonDocument::fromJson(kShopLabel).object();
        QJsonArray widgets = label.value(QStringLiteral("widgets")).toArray();
        const QString missing = file(QStringLiteral("moved-away.png"));
        widgets.append(QJsonObject{{"type", "Image"},
                                   {"contentData", missing},
                                   {"offsetDx", 0.0},
                                   {"offsetDy", 0.0},
                                   {"widthSize", 100.0}});
        label.insert(QStringLiteral("widgets"), widgets);
        writeFile(QStringLiteral("moved.json"), QJsonDocument(label).toJson());
        const Run run = runCli({QStringLiteral("render-label"), file(QStringLiteral("moved.json")),
                                QStringLiteral("-o"), file(QStringLiteral("moved.png"))});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.contains(QStringLiteral("the picture %1 cannot be drawn").arg(missing)),
                 qPrintable(run.err));
    }

    // A thumbnail that is no PNG picture would leave the card blank.
    void aThumbnailThatIsNoPngIsReplacedByTheDrawnLabel_data()
    {
        QTest::addColumn<QByteArray>("thumbnail");
        QTest::newRow("not a picture") << QByteArray("thumbnail");
        QTest::newRow("a JPEG") << encoded(blackSquare(40), "JPEG");
        // A PNG starts with an 8-byte signature and a 25-byte header chunk, 33 bytes in all.
        // Cutting at 60 keeps both, so the data looks like a PNG with a known size but lacks its
        // end.
        QTest::newRow("a PNG cut short") << encoded(blackSquare(40), "PNG").left(60);
    }

    void aThumbnailThatIsNoPngIsReplacedByTheDrawnLabel()
    {
        QFETCH(QByteArray, thumbnail);
        QJsonObject label = QJsonDocument::fromJson(kShopLabel).object();
        // Each row imports under a name of its own, such as "Shop a JPEG", since a second import
        // under an existing name is refused.
        const QString name = QStringLiteral("Shop ") + QString::fromLatin1(QTest::currentDataTag());
        label.insert(QStringLiteral("containerName"), name);
        label.insert(QStringLiteral("containerImageBitmapData"),
                     QString::fromLatin1(thumbnail.toBase64()));
        writeFile(QStringLiteral("thumbnail.json"), QJsonDocument(label).toJson());
        const Run run =
            runCli({QStringLiteral("import-template"), file(QStringLiteral("thumbnail.json"))});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // The expected card is drawn from the same JSON, bad thumbnail included, which shows that
        // the drawing depends on the elements alone.
        QCOMPARE(thumbnailOf(name), capture(QJsonDocument(label).toJson(), files_.path())
                                        .convertToFormat(QImage::Format_RGB32));
    }

    // Pictures are stored by their content: a second import of the same
    // picture shares the file.
    void picturesOfAFailedImportAreNotKeptUnlessATemplateShowsThem()
    {
        const QDir pictures(data_.filePath(QStringLiteral("Ovrinta/pictures")));
        const QStringList before = pictures.entryList(QDir::Files);
        // Of the templates imported before, only "Pictures" brings an embedded photo. A test
        // placed earlier that imports another one changes this count.
        QCOMPARE(before.size(), 1); // the picture of "Pictures"

        // "Pictures" exists already: the same picture stays, a new one goes.
        for (int picture : {90, 91}) {
            writeFile(QStringLiteral("again.json"),
                      picturesLabel(QStringLiteral("Pictures"), picture));
            const Run run =
                runCli({QStringLiteral("import-template"), file(QStringLiteral("again.json"))});
            QCOMPARE(run.exitCode, 1);
            QCOMPARE(pictures.entryList(QDir::Files), before);
        }
        // A file refused at a later element leaves none of its pictures.
        QJsonObject label =
            QJsonDocument::fromJson(picturesLabel(QStringLiteral("Broken"), 92)).object();
        QJsonArray widgets = label.value(QStringLiteral("widgets")).toArray();
        // The text without a font size comes after the icon and the photo, so the fault is met
        // only once the photo has been passed. The name "Broken" is not taken, so the element is
        // the only reason to refuse the file.
        widgets.append(QJsonObject{{"type", "Text"},
                                   {"contentData", "no font size"},
                                   {"offsetDx", 0.0},
                                   {"offsetDy", 0.0},
                                   {"widthSize", 100.0}});
        label.insert(QStringLiteral("widgets"), widgets);
        writeFile(QStringLiteral("broken.json"), QJsonDocument(label).toJson());
        const Run run =
            runCli({QStringLiteral("import-template"), file(QStringLiteral("broken.json"))});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(pictures.entryList(QDir::Files), before);
    }

    // A label file can name any file as its picture; exporting the template
    // embeds only a picture, never the bytes of another file.
    void exportEmbedsOnlyPictures()
    {
        QFile secret(file(QStringLiteral("secret.txt")));
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("password=swordfish\n");
        // Closing writes the buffered bytes out; the program reads the file from another process
        // and might otherwise find it empty.
        secret.close();
        const QJsonObject label{
            {"containerName", "Snooping"},
            {"containerWidth", 30},
            {"containerHeight", 30},
            {"widgets", QJsonArray{QJsonObject{{"type", "Image"},
                                               {"contentData", secret.fileName()},
                                               {"offsetDx", 0.0},
                                               {"offsetDy", 0.0},
                                               {"widthSize", 200.0}}}}};
        writeFile(QStringLiteral("snooping.json"), QJsonDocument(label).toJson());
        // The import succeeds although the named file is no picture; it is the export that has to
        // look at what the file holds.
        QCOMPARE(runCli({QStringLiteral("import-template"), file(QStringLiteral("snooping.json"))})
                     .exitCode,
                 0);
        const QString exported = file(QStringLiteral("snooping-exported.json"));
        const Run run = runCli({QStringLiteral("export-template"), QStringLiteral("Snooping"),
                                QStringLiteral("-o"), exported});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.contains(QLatin1String("is not a picture; it is not embedded")),
                 qPrintable(run.err));
        QFile out(exported);
        QVERIFY(out.open(QIODevice::ReadOnly));
        const QByteArray json = out.readAll();
        // An embedded file would appear as the base64 text of its whole content, so that is what
        // is searched for. The search works because the bytes given here are the entire file:
        // base64 joins bytes in groups of three, and a part of a file could encode differently.
        // The missing key below covers other forms of embedding.
        QVERIFY(!json.contains(QByteArray("password=swordfish\n").toBase64()));
        QVERIFY(!json.contains("pictureData"));
    }

    // A label larger than any printer prints is refused before it is drawn
    // (drawing a label of metres takes gigabytes); it can still be kept as a
    // template.
    void aLabelTooLargeToPrintIsNotDrawn()
    {
        QByteArray huge = kShopLabel;
        huge.replace("\"containerWidth\": 40", "\"containerWidth\": 5000")
            .replace("\"Shop\"", "\"Huge\"");
        // A replacement that finds nothing leaves the text as it was, so this makes sure that the
        // label really became 5000 mm wide before anything is concluded from it.
        QVERIFY(huge.contains("5000"));
        writeFile(QStringLiteral("huge.json"), huge);
        const QString output = file(QStringLiteral("huge.png"));
        const QList<QStringList> commands{
            {QStringLiteral("render-label"), file(QStringLiteral("huge.json")),
             QStringLiteral("-o"), output},
            {QStringLiteral("print-label"), file(QStringLiteral("huge.json")),
             QStringLiteral("--model"), QStringLiteral("ZV-80")}};
        for (const QStringList &command : commands) {
            const Run run = runCli(command);
            QCOMPARE(run.exitCode, 1);
            QVERIFY2(run.err.contains(QLatin1String("the label of 5000 x 30 mm is larger than any "
                                                    "printer prints (at most 100 x 135 mm)")),
                     qPrintable(run.err));
        }
        QVERIFY(!QFileInfo::exists(output));
        QVERIFY(VirtualPrinterJobs(jobs_.path()).files().isEmpty());
        QCOMPARE(
            runCli({QStringLiteral("import-template"), file(QStringLiteral("huge.json"))}).exitCode,
            0);
        // Keeping the label in the database does not open a way round the limit: rendering the
        // stored template is refused as well.
        const Run rendered = runCli({QStringLiteral("render-template"), QStringLiteral("Huge"),
                                     QStringLiteral("-o"), output});
        QCOMPARE(rendered.exitCode, 1);
    }

    // A template row that does not read hides no other from the listing;
    // standard error names it.
    void anUnreadableTemplateIsNamedAndTheOthersListed()
    {
        writeFile(QStringLiteral("unreadable.json"),
                  QByteArray(kShopLabel).replace("\"Shop\"", "\"Unreadable\""));
        QCOMPARE(
            runCli({QStringLiteral("import-template"), file(QStringLiteral("unreadable.json"))})
                .exitCode,
            0);
        {
            // The block ends the helper's life before the program opens the same database file, so
            // that the two do not hold it at once.
            TemplateDatabaseHelper database(
                data_.filePath(QStringLiteral("Ovrinta/MainContainerDB.db")));
            // SQLite keeps a text such as 'tall' even in a column declared for numbers when it
            // cannot be converted, so the row stays in place but its height no longer reads as
            // one.
            QCOMPARE(sqlite3_exec(database.database(),
                                  "UPDATE MainContainerTable SET containerHeight = 'tall' "
                                  "WHERE containerName = 'Unreadable'",
                                  nullptr, nullptr, nullptr),
                     SQLITE_OK);
        }
        const Run listed = runCli({QStringLiteral("templates")});
        {
            TemplateDatabaseHelper database(
                data_.filePath(QStringLiteral("Ovrinta/MainContainerDB.db")));
            // The height is put right before the checks, not after them: a failed check leaves the
            // function at once, and the tests that follow would then meet the damaged row.
            sqlite3_exec(database.database(),
                         "UPDATE MainContainerTable SET containerHeight = 30 "
                         "WHERE containerName = 'Unreadable'",
                         nullptr, nullptr, nullptr);
        }
        QCOMPARE(listed.exitCode, 0);
        // The tabs tie the match to the whole name; without them a template such as "Shop a JPEG"
        // would satisfy it too.
        QVERIFY2(listed.out.contains(QLatin1String("\tShop\t")), qPrintable(listed.out));
        QVERIFY(!listed.out.contains(QLatin1String("Unreadable")));
        QVERIFY2(listed.err.contains(QLatin1String("ovrinta-cli: template row ")) &&
                     listed.err.contains(QLatin1String("(not listed)")),
                 qPrintable(listed.err));
    }

    // On a full disk nothing that was there is emptied: an output file keeps
    // its bytes, a picture an older template shows is never written again,
    // and the command says what failed.
    void aFullDiskChangesNothingThatWasThere()
    {
        // Without the small disk the test is skipped, not failed, so ordinary runs without root
        // still pass.
        FullDisk disk(1024);
        if (!disk.usable())
            QSKIP("mounting a small file system needs root");
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(disk.filePath(QStringLiteral("data"))));
        // Puts the shared data folder back however the function ends, including the early return
        // of a failed check. Without it later tests would go on with a folder on the full disk.
        const auto restore = qScopeGuard([&] { qputenv("XDG_DATA_HOME", dataHome); });
        const auto contentOf = [](const QString &path) {
            QFile in(path);
            // A missing file gives a marker and not empty bytes, so the checks can tell a file
            // that was emptied from one that is gone.
            return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
        };

        writeFile(QStringLiteral("kept.json"), picturesLabel(QStringLiteral("Kept"), 93));
        QCOMPARE(
            runCli({QStringLiteral("import-template"), file(QStringLiteral("kept.json"))}).exitCode,
            0);
        const QDir pictures(disk.filePath(QStringLiteral("data/Ovrinta/pictures")));
        const QStringList stored = pictures.entryList(QDir::Files);
        QCOMPARE(stored.size(), 1);
        const QByteArray picture = contentOf(pictures.filePath(stored[0]));
        const QString output = disk.filePath(QStringLiteral("label.png"));
        {
            QFile old(output);
            // The block closes the file, which writes its bytes out while the disk still has room.
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("the picture rendered before");
        }
        // Everything that must survive, the stored picture and the old output, has to be on the
        // disk before this point. The label files are written to another folder and can still be
        // made afterwards.
        disk.fill();

        const Run render =
            runCli({QStringLiteral("render-label"), file(QStringLiteral("shop.json")),
                    QStringLiteral("-o"), output});
        QCOMPARE(render.exitCode, 1);
        QVERIFY2(render.err.contains(QLatin1String("No space left on device")),
                 qPrintable(render.err));
        QCOMPARE(contentOf(output), QByteArray("the picture rendered before"));

        // The photo is the 93-pixel square already stored for "Kept", under a name that is free,
        // so only the full disk can stop the import. Writing the shared file again would empty it
        // first and then fail, which would spoil the older template's picture.
        writeFile(QStringLiteral("again.json"), picturesLabel(QStringLiteral("Again"), 93));
        const Run import =
            runCli({QStringLiteral("import-template"), file(QStringLiteral("again.json"))});
        QCOMPARE(import.exitCode, 1);
        QCOMPARE(pictures.entryList(QDir::Files), stored);
        QCOMPARE(contentOf(pictures.filePath(stored[0])), picture);
    }

  private:
    // The card picture of a template, as its label file carries it.
    QImage thumbnailOf(const QString &name)
    {
        // Each call writes to the same file, so it holds only the latest export.
        const QString exported = file(QStringLiteral("exported-thumbnail.json"));
        const Run run =
            runCli({QStringLiteral("export-template"), name, QStringLiteral("-o"), exported});
        if (run.exitCode != 0)
            return {};
        QFile exportedFile(exported);
        if (!exportedFile.open(QIODevice::ReadOnly))
            return {};
        const QString thumbnail = QJsonDocument::fromJson(exportedFile.readAll())
                                      .object()
                                      .value(QStringLiteral("containerImageBitmapData"))
                                      .toString();
        return QImage::fromData(QByteArray::fromBase64(thumbnail.toLatin1()))
            .convertToFormat(QImage::Format_RGB32);
    }

    // Only builds the path; whether the file exists is up to the caller.
    QString file(const QString &name) const { return files_.filePath(name); }

    // Replaces a file of the same name, and the file is closed on return, so a program started
    // next sees all of it. A failed check here marks the test as failed but leaves only this
    // function; the caller goes on.
    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile out(file(name));
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(bytes), bytes.size());
    }

    // The label files and outputs of the tests, the program's data, the printer's jobs and the
    // program's cache each have a folder of their own, so counting files in one is not disturbed
    // by the others. They are deleted with the test object.
    QTemporaryDir files_;
    QTemporaryDir data_;
    QTemporaryDir jobs_;
    QTemporaryDir cacheHome_;
    // It is created with the test object, before `initTestCase` asks whether it runs. As the last
    // member it is destroyed first, while the folders above still exist. The sample data folder is
    // a macro that the build has to define.
    LocalCatalogueService service_{QStringLiteral(SAMPLE_DATA_DIR)};
};

// Creates the Qt application object before the test object, as fonts and drawing need one. The
// include below brings in the code that moc generates, which is needed here because the class with
// Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TemplateCliTest)

#include "TemplateCliTest.moc"
