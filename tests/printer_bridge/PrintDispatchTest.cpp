// SPDX-License-Identifier: Apache-2.0
// Printing through the real printer library and its virtual printer: every
// job the library writes is a file, read back with zarvo-decode.

#include "FutureOutcome.h"
#include "PrintSettingsFixture.h"
#include "TestDoubles.h"
#include "printer_bridge/NativeLibrary.h"
#include "printer_bridge/PrintRaster.h"
#include "printer_bridge/PrintStatus.h"
#include "printer_bridge/PrinterModelCatalogue.h"
#include "printer_bridge/SelectPrinterModelProvider.h"
#include "support/EncodedPicture.h"
#include "support/VirtualPrinterJobs.h"

#include "zarvo_mac.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <vector>

namespace {

// The tests count 8 dots to a millimetre: 80 × 8 = 640.
constexpr int kHeadWidthDots = 640; // a model 80 mm wide
// Expected as the decoded speedValue at the start setting; the next constant is the one expected
// after setPrinterSpeed(3).
constexpr int kSpeedLevel1At640 = 0x0271;
constexpr int kSpeedLevel3At640 = 0x0339;

// The library is given this path once, in main, so a test that removes the folder has to make it
// again at the same place.
QTemporaryDir &jobFolder()
{
    static QTemporaryDir folder;
    return folder;
}

// Not owned: main passes the object to setConnectivity and keeps this pointer for the tests that
// search for models.
FixedConnectivity *network = nullptr;

// Black and white only, so the grey threshold cannot blur what is expected.
QImage blackAndWhite(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A fixed seed gives the same picture on every run, so expected dots and failures can be
    // reproduced.
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, random.bounded(2) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return image;
}

// The dots a page of width × height dots of `source` should print, centred
// in the head: target (x, y) samples source (⌊x·w/width⌋, ⌊y·h/height⌋).
QImage expectedDots(const QImage &source, int width, int height)
{
    QImage dots(kHeadWidthDots, height, QImage::Format_Grayscale8);
    dots.fill(255);
    // For a page 400 dots wide the margin is (640 − 400) / 2 = 120. With a source 37 pixels wide,
    // the last dot, x = 399, samples column 399 × 37 / 400 = 36, so rounding down never leaves the
    // picture.
    const int margin = (kHeadWidthDots - width) / 2;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (qGray(source.pixel(x * source.width() / width, y * source.height() / height)) == 0)
                dots.setPixel(margin + x, y, 0);
    return dots;
}

// How many dots differ; every dot differs when the sizes do.
int differingDots(const QImage &actual, const QImage &expected)
{
    // Returning here also keeps the loop below from reading pixels outside the actual image.
    if (actual.size() != expected.size())
        return expected.width() * expected.height();
    int differing = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            differing += qGray(actual.pixel(x, y)) != qGray(expected.pixel(x, y));
    return differing;
}

class PrintDispatch : public PrintSettingsFixture {
  protected:
    void SetUp() override
    {
        PrintSettingsFixture::SetUp();
        // The folder is shared by the whole program, so jobs of earlier tests would otherwise be
        // counted.
        jobs.clear();
    }

    // Prints and returns the failure text, if any.
    std::optional<std::string> print(const QByteArray &picture, int widthMm, int heightMm)
    {
        // The temporary provider lives until the end of this statement, and so through the wait.
        return awaitOutcome(PrinterSdkProvider().printToSdk(picture, widthMm, heightMm));
    }

    VirtualPrinterJobs jobs{jobFolder().path()};
};

} // namespace

TEST_F(PrintDispatch, ThreeCopiesGiveThreeIdenticalJobsOfTheSampledPicture)
{
    // 37 × 23 does not divide evenly into 400 × 240 dots, so the rounding of the sampling is
    // tested too.
    const QImage source = blackAndWhite(37, 23);
    sdk_variable::lPrinterCopy().setText(QStringLiteral("3"));
    ASSERT_EQ(print(encodedPicture(source), 50, 30), std::nullopt);

    const QStringList files = jobs.files();
    // Fatal, because files[0] is read next.
    ASSERT_EQ(files.size(), 3);
    QFile first(files[0]);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QByteArray firstJob = first.readAll();
    for (const QString &path : files.mid(1)) {
        QFile job(path);
        ASSERT_TRUE(job.open(QIODevice::ReadOnly));
        EXPECT_EQ(job.readAll(), firstJob) << qPrintable(path);
    }
    const auto decoded = VirtualPrinterJobs::decode(files[0]);
    // 30 mm × 8 dots give 240 rows. A row spans the whole head, although the page itself is only
    // 50 × 8 = 400 dots wide.
    EXPECT_EQ(decoded.rows, 240);
    EXPECT_EQ(decoded.rowWidth, kHeadWidthDots);
    EXPECT_EQ(differingDots(decoded.dots, expectedDots(source, 400, 240)), 0);
}

TEST_F(PrintDispatch, CopiesTextDecidesTheNumberOfJobs)
{
    const QByteArray picture = encodedPicture(blackAndWhite(8, 8));
    // Zero and negative numbers print nothing and still count as success; text that is no number,
    // or is empty, means one copy.
    const std::pair<const char *, int> cases[] = {
        {"0", 0}, {"-2", 0}, {"abc", 1}, {"", 1}, {"2", 2},
    };
    for (const auto &[text, copies] : cases) {
        SCOPED_TRACE(testing::Message() << "copies text \"" << text << '"');
        // SetUp clears the folder only once per test, so each text has to start from an empty one
        // here.
        jobs.clear();
        sdk_variable::lPrinterCopy().setText(QString::fromLatin1(text));
        ASSERT_EQ(print(picture, 10, 10), std::nullopt);
        EXPECT_EQ(jobs.files().size(), copies);
    }
}

TEST_F(PrintDispatch, DocumentModeCountsTheDocumentCopiesText)
{
    // The two texts differ, so the number of jobs shows which of them was used.
    sdk_variable::lPrinterCopy().setText(QStringLiteral("3"));
    sdk_variable::dPrinterCopy().setText(QStringLiteral("2"));
    isDocumentPrint = true;
    ASSERT_EQ(print(encodedPicture(blackAndWhite(8, 8)), 10, 10), std::nullopt);
    EXPECT_EQ(jobs.files().size(), 2);
}

TEST_F(PrintDispatch, JobsStartedTogetherPrintInTheOrderStarted)
{
    // A large first picture takes longest to decode, yet comes out first.
    PrinterSdkProvider provider;
    // All three are started before the first wait. Their heights of 30, 20 and 10 mm serve as
    // labels: they decode to 240, 160 and 80 rows.
    const QList<QFuture<void>> started = {
        provider.printToSdk(encodedPicture(blackAndWhite(600, 600)), 10, 30),
        provider.printToSdk(encodedPicture(blackAndWhite(8, 8)), 10, 20),
        provider.printToSdk(encodedPicture(blackAndWhite(8, 8)), 10, 10),
    };
    for (const QFuture<void> &job : started)
        ASSERT_EQ(awaitOutcome(job), std::nullopt);
    QList<int> rows;
    for (const QString &job : jobs.files())
        rows.append(VirtualPrinterJobs::decode(job).rows);
    EXPECT_EQ(rows, QList<int>({240, 160, 80}));
}

TEST_F(PrintDispatch, TransparentPixelsPrintByTheirStoredColour)
{
    // On a page of 2 × 1 mm, which is 16 × 8 dots, each pixel covers 8 columns. Blending with
    // white paper would turn the left half white; using the stored colour keeps it black.
    QImage source(2, 1, QImage::Format_ARGB32);
    source.setPixel(0, 0, qRgba(0, 0, 0, 0));       // invisible black
    source.setPixel(1, 0, qRgba(255, 255, 255, 0)); // invisible white
    ASSERT_EQ(print(encodedPicture(source), 2, 1), std::nullopt);
    ASSERT_EQ(jobs.files().size(), 1);
    const QImage dots = VirtualPrinterJobs::decode(jobs.files()[0]).dots;
    const int margin = (kHeadWidthDots - 16) / 2;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(qGray(dots.pixel(margin + x, y)), x < 8 ? 0 : 255) << x << ", " << y;
}

TEST_F(PrintDispatch, StartValuesInBothModesAndTheDocumentSetApart)
{
    // Grey 128 (127.99 before truncation) prints below the threshold 128;
    // grey 129 prints only with a contrast above 129.
    QImage greys(2, 1, QImage::Format_RGB32);
    greys.setPixel(0, 0, qRgb(128, 128, 128));
    greys.setPixel(1, 0, qRgb(129, 129, 129));
    const QByteArray picture = encodedPicture(greys);
    // Prints the two greys on 16 × 8 dots and returns speed, density and whether each grey came
    // out black. The first and last columns of the page lie in the left and right pixel.
    auto printedDots = [&] {
        jobs.clear();
        EXPECT_EQ(print(picture, 2, 1), std::nullopt);
        // value(0) gives an empty path when no job was written, where an index would be out of
        // range.
        const auto decoded = VirtualPrinterJobs::decode(jobs.files().value(0));
        const int margin = (kHeadWidthDots - 16) / 2;
        return std::tuple{decoded.speedValue, decoded.densityByte,
                          qGray(decoded.dots.pixel(margin, 0)) == 0,
                          qGray(decoded.dots.pixel(margin + 15, 0)) == 0};
    };
    // Used only to change settings: the printing goes through another provider made in print(), so
    // the settings have to be shared between providers.
    PrinterSdkProvider provider;
    for (const bool document : {false, true}) {
        provider.setDocumentPrint(document);
        EXPECT_EQ(printedDots(), std::tuple(kSpeedLevel1At640, 0x10, true, false)) << document;
    }
    // The loop ended in document mode, so these three settings belong to the document. Contrast
    // 130 lies above grey 129, which makes the second dot print as well.
    provider.setPrinterSpeed(3);
    provider.setPrintDensity(12);
    provider.setPrinterContrastValue(130);
    EXPECT_EQ(printedDots(), std::tuple(kSpeedLevel3At640, 0x60, true, true));
    // Back in the other mode the start values must still be in force, untouched by the document's
    // settings.
    provider.setDocumentPrint(false);
    EXPECT_EQ(printedDots(), std::tuple(kSpeedLevel1At640, 0x10, true, false));
}

TEST_F(PrintDispatch, PageIsCappedAt800By1080Dots)
{
    // The page is 100 mm × 8 = 800 dots wide, more than the usual 640-dot head, so a wider one is
    // chosen for this test.
    sdk_variable::setPrinter(0, 832);
    const auto outcome = print(encodedPicture(blackAndWhite(20, 30)), 100, 150);
    // Put back before the assertion, since a fatal failure would otherwise leave the wrong width
    // to the tests that follow.
    sdk_variable::setPrinter(0, kHeadWidthDots);
    ASSERT_EQ(outcome, std::nullopt);
    const auto decoded = VirtualPrinterJobs::decode(jobs.files().value(0));
    // 150 mm × 8 would be 1200 rows; the cap leaves 1080.
    EXPECT_EQ(decoded.rows, 1080);
    const QImage dots = decoded.dots;
    // 800 dots centred in 832: the 16 dots on either side stay white.
    int outside = 0;
    for (int y = 0; y < dots.height(); ++y)
        for (int x : {0, 15, 816, 831})
            outside += qGray(dots.pixel(x, y)) == 0;
    EXPECT_EQ(outside, 0);
}

TEST_F(PrintDispatch, PictureThatCannotBeDecodedFailsTheJobAndPrintsNothing)
{
    // A cut JPEG would otherwise print with its missing part made up.
    const QByteArray jpeg = encodedPicture(blackAndWhite(200, 300), "jpeg");
    const std::pair<QByteArray, const char *> cases[] = {
        {"this is no picture", "not a PNG or JPEG picture"},
        {jpeg.left(jpeg.size() / 2), "the picture is cut off"},
    };
    for (const auto &[bytes, message] : cases) {
        const auto outcome = print(bytes, 50, 30);
        // Fatal, because the outcome is dereferenced on the next line.
        ASSERT_TRUE(outcome.has_value()) << message;
        EXPECT_NE(outcome->find(message), std::string::npos) << *outcome;
        EXPECT_TRUE(jobs.files().isEmpty());
    }
}

TEST_F(PrintDispatch, DecompressionBombFailsTheJob)
{
    // OVRINTA_TEST_DATA must be defined by the build as a string literal, as it is joined to the
    // file name at compile time. At 4 bytes a pixel, 30000 × 30000 pixels would take 3.6 GB once
    // decoded.
    QFile bomb(QStringLiteral(OVRINTA_TEST_DATA "/bomb-30000x30000.png"));
    ASSERT_TRUE(bomb.open(QIODevice::ReadOnly));
    const auto outcome = print(bomb.readAll(), 50, 30);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_NE(outcome->find("too large"), std::string::npos) << *outcome;
    EXPECT_TRUE(jobs.files().isEmpty());
}

namespace {

// The status the library returned for a print, or 0 when it printed.
int printStatus(const QByteArray &picture)
{
    // The temporary provider is gone after this line while the job may still be running, so the
    // job must not depend on it.
    QFuture<void> printed = PrinterSdkProvider().printToSdk(picture, 10, 10);
    // Running out of time returns 1, so that it is not taken for the 0 of a successful print.
    if (!waitUntilFinished(printed, std::chrono::seconds(20)))
        return 1;
    try {
        // The future is finished by now; this call is what rethrows the exception stored in it.
        printed.waitForFinished();
    } catch (const PrintStatusError &error) {
        return error.status();
    }
    return 0;
}

} // namespace

// A call of the printer library that holds (a printer out of paper holds
// its write until the library's timeout, a slow bus holds the listing and
// the choice of a printer, which looks at the devices again) holds the
// printer thread, not the interface: a timer on the interface thread keeps
// firing on time while the call waits, and the call then ends as the
// library says.
namespace {

// One library call to be held. The test waits for prepare, switches the stall on, runs start,
// switches the stall off and lets check judge the result.
struct StalledCall {
    const char *name;
    // Set only around start, so that prepare runs at normal speed.
    const char *stallVariable; // the virtual printer's stall
    // Run before the stall, waited for.
    std::function<QFuture<void>(SelectPrinterModelProvider &)> prepare;
    std::function<QFuture<void>(SelectPrinterModelProvider &)> start;
    // What the call ended in.
    std::function<void(QFuture<void> &, SelectPrinterModelProvider &)> check;
};

void PrintTo(const StalledCall &call, std::ostream *out)
{
    *out << call.name;
}

// 0832 is what the virtual printer reports while its product id variable is unset, as main leaves
// it. The default width of 50 is what the "Choosing" call is checked against.
const QJsonArray attachedCatalogue{QJsonObject{{"modelNo", "ZV-80"},
                                               {"pidNo", "0832"},
                                               {"maxWidth", 80},
                                               {"maxHight", 135},
                                               {"defaultWidth", 50},
                                               {"defaultHight", 30}}};

// For calls that need no preparation; the future is already finished.
QFuture<void> nothing(SelectPrinterModelProvider &)
{
    return QtFuture::makeReadyFuture();
}

// Checks the outcome inside the continuation, because the table's calls all return a future
// without a value.
QFuture<void> search(SelectPrinterModelProvider &models)
{
    return models.getPrintModel().then([](const ModelSelectionOutcome &outcome) {
        EXPECT_EQ(outcome.kind, ModelSelectionOutcome::Kind::Done) << outcome.cause.toStdString();
    });
}

// Choosing needs a model list first, so its prepare is a full search without a stall. It shares
// the listing's variable because it looks at the devices again.
const StalledCall stalledCalls[] = {
    {"Print", "ZARVO_VIRTUAL_PRINTER_STALL_MS", nothing,
     [](SelectPrinterModelProvider &) {
         return PrinterSdkProvider().printToSdk(encodedPicture(blackAndWhite(8, 8)), 10, 10);
     },
     [](QFuture<void> &printed, SelectPrinterModelProvider &) {
         try {
             // Expected to throw the library's status; coming back normally means that the stall
             // did not make the print fail.
             printed.waitForFinished();
             ADD_FAILURE() << "the stalled print succeeded";
         } catch (const PrintStatusError &error) {
             EXPECT_EQ(error.status(), ZARVO_WRITE_TIMEOUT);
         }
     }},
    {"Listing", "ZARVO_VIRTUAL_PRINTER_LISTING_STALL_MS", nothing, search,
     [](QFuture<void> &searched, SelectPrinterModelProvider &models) {
         EXPECT_NO_THROW(searched.waitForFinished());
         // A slow listing must still end in the right result, not merely end.
         EXPECT_EQ(models.printerList(), QStringList{QStringLiteral("0832")});
         EXPECT_EQ(models.printModelList().size(), 1);
     }},
    {"Choosing", "ZARVO_VIRTUAL_PRINTER_LISTING_STALL_MS", search,
     [](SelectPrinterModelProvider &models) {
         return models.handlePrinterDeviceSelection(QStringLiteral("ZV-80"));
     },
     [](QFuture<void> &chosen, SelectPrinterModelProvider &models) {
         EXPECT_NO_THROW(chosen.waitForFinished());
         EXPECT_EQ(models.labelWidth(), 50);
     }},
};

} // namespace

// PrintSettingsFixture serves as a test fixture already, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class StalledPrinterLibrary : public PrintSettingsFixture,
                              public testing::WithParamInterface<StalledCall> {
  protected:
    void SetUp() override
    {
        PrintSettingsFixture::SetUp();
        jobs.clear();
    }

    VirtualPrinterJobs jobs{jobFolder().path()};
};

TEST_P(StalledPrinterLibrary, LeavesTheInterfaceResponsive)
{
    using namespace std::chrono_literals;
    // The stall is much longer than the lateness allowed below, 3000 / 4 = 750 ms, so a blocked
    // interface thread cannot pass unnoticed.
    constexpr auto stall = 3000ms;
    constexpr auto tick = 20ms;
    const StalledCall &call = GetParam();
    network->kind = ConnectionKind::Ethernet;
    SelectPrinterModelProvider models(std::make_unique<PrintModelRepository>(
        std::make_unique<ScriptedCatalogue>(attachedCatalogue)));
    // Waited for before the stall is switched on; otherwise the search that prepares "Choosing"
    // would be held too.
    ASSERT_TRUE(waitUntilFinished(call.prepare(models), 20s));

    // The timer ticks on the interface thread from before the call starts;
    // its worst lateness is how long the interface could not handle an event.
    QFuture<void> done;
    QElapsedTimer clock;
    qint64 previousTick = 0;
    qint64 worstLateness = 0;
    int ticksWhileWaiting = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        // Time since the previous tick beyond the 20 ms interval: ticks at 100 and 135 ms give 35
        // − 20 = 15 ms of lateness.
        worstLateness = std::max(worstLateness, now - previousTick - qint64(tick.count()));
        previousTick = now;
        // Adds one for each tick that arrives while the call is still unfinished.
        ticksWhileWaiting += !done.isFinished();
    });
    qputenv(call.stallVariable, QByteArray::number(qint64(stall.count())));
    // The clock starts before the timer because the tick handler reads it, and previousTick = 0
    // stands for this moment.
    clock.start();
    ticker.start(tick);
    // If this call itself blocked, no tick could arrive until it returned, and the first one would
    // show the whole delay as lateness.
    done = call.start(models);
    // The wait has to process events, or the ticker on this same thread would never fire. Its
    // limit lies far above the stall, so only a call that hangs reaches it.
    const bool finished = waitUntilFinished(done, 60s);
    const qint64 waited = clock.elapsed();
    ticker.stop();
    // Removed before the assertion, so that a failure here does not slow down later tests.
    qunsetenv(call.stallVariable);
    ASSERT_TRUE(finished);

    RecordProperty("worstLatenessMs", int(worstLateness));
    EXPECT_GE(waited, qint64(stall.count())) << "the call did not stall";
    // About 3000 / 20 = 150 ticks fit into the stall; asking for 10 leaves room for a busy
    // machine.
    EXPECT_GE(ticksWhileWaiting, 10) << "the interface thread waited on the printer";
    EXPECT_LT(worstLateness, qint64(stall.count()) / 4)
        << "an event waited " << worstLateness << " ms on the interface thread";
    call.check(done, models);
    // Holds for all three calls: listing and choosing print nothing, and the held print must leave
    // no job behind.
    EXPECT_TRUE(jobs.files().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(PrinterLibraryCalls, StalledPrinterLibrary,
                         testing::ValuesIn(stalledCalls),
                         [](const testing::TestParamInfo<StalledCall> &stalled) {
                             return std::string(stalled.param.name);
                         });

// Fails the print in two ways, with a folder that cannot be written and with no printer open, then
// prints normally to show that neither failure lasts. Three copies are asked for throughout.
TEST_F(PrintDispatch, AJobTheLibraryDidNotPrintFailsThePrintWithItsStatus)
{
    const QByteArray picture = encodedPicture(blackAndWhite(8, 8));
    sdk_variable::lPrinterCopy().setText(QStringLiteral("3"));

    // A job folder that cannot be made: the virtual printer's write fails.
    const QString folder = jobFolder().path();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    // A plain file now stands where the folder was, so the folder cannot be created while the
    // print runs.
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The library reports each failed write on stderr, so counting its lines shows how many copies
    // were tried.
    testing::internal::CaptureStderr();
    const int unwritable = printStatus(picture);
    const std::string said = testing::internal::GetCapturedStderr();
    // The folder is put back before the results are judged, as the later prints need it.
    ASSERT_TRUE(QFile::remove(folder));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_EQ(unwritable, ZARVO_WRITE_FAILED);
    // The first failed copy ends the print: no further copy is tried.
    EXPECT_EQ(QString::fromStdString(said).count(QStringLiteral("cannot store a job")), 1) << said;

    // No printer open.
    static const auto clearData =
        sdk_variable::myLibrary().function<decltype(&::clearData)>("clearData");
    clearData();
    const int noPrinter = printStatus(picture);
    // clearData closed the printer, so the devices are listed again before the first one is
    // chosen, in the same order as in main.
    sdk_variable::printerListText();
    EXPECT_EQ(sdk_variable::setPrinter(0, kHeadWidthDots), ZARVO_OK);
    EXPECT_EQ(noPrinter, ZARVO_WRITE_NO_PRINTER);
    EXPECT_TRUE(jobs.files().isEmpty());

    // Selected again, the same picture prints.
    EXPECT_EQ(printStatus(picture), 0);
    // All three copies arrive, and none is left over from the failed prints.
    EXPECT_EQ(jobs.files().size(), 3);
}

TEST(PrinterListBinding, EachCallReturnsANewBufferWithTheSameText)
{
    char *first = sdk_variable::printerListFunction();
    char *second = sdk_variable::printerListFunction();
    // Both buffers are still held here. Freeing the first one earlier could let the allocator hand
    // out the same address again.
    EXPECT_NE(first, second);
    EXPECT_STREQ(first, "0832");
    EXPECT_STREQ(second, first);
    // The caller owns each buffer and releases it with free, not delete.
    std::free(first);
    std::free(second);
    EXPECT_EQ(sdk_variable::printerListText(), "0832");
}

// The desktop program's handler: the library's lines go to the Qt log,
// nowhere else.
TEST(PrinterLibraryLog, LinesReachTheQtLogUnderTheirCategoryAndLevel)
{
    struct Message {
        QtMsgType type;
        QString category;
        QString text;
        bool operator==(const Message &) const = default;
    };
    // Static because the handler is a plain function pointer, so its lambda cannot capture a local
    // variable.
    static std::vector<Message> messages;
    // A static list keeps its contents when the test is repeated in the same process.
    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            messages.push_back({type, QString::fromLatin1(context.category), text});
        });
    static const auto clearData =
        sdk_variable::myLibrary().function<decltype(&::clearData)>("clearData");
    const int32_t black[3] = {0, 0, 0};

    sdk_variable::logToQt();
    // Both streams are captured to show that the library's lines are not printed there as well.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Writes the two information lines and leaves no printer open, so that the send that follows
    // fails with the warning.
    clearData();
    const int status = sdk_variable::sendByteList(black, 1, 1, 1, 12, 128);
    sdk_variable::setLogHandler(nullptr, nullptr);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    // Put back before the expectations, so that later messages no longer go into the list.
    qInstallMessageHandler(previous);
    // Lists and chooses the printer again, because clearData closed it and other tests expect it
    // to be open.
    sdk_variable::printerListText();
    sdk_variable::setPrinter(0, kHeadWidthDots);

    EXPECT_EQ(status, ZARVO_WRITE_NO_PRINTER);
    const QString category = QStringLiteral("ovrinta.print");
    const std::vector<Message> expected = {
        {QtInfoMsg, category, QStringLiteral("Reseting...")},
        {QtInfoMsg, category, QStringLiteral("Clearing...")},
        {QtWarningMsg, category, QStringLiteral("No printer is open; nothing was written.")},
    };
    // Each line is searched for among all messages, so other lines and their order do not matter.
    for (const Message &message : expected)
        EXPECT_NE(std::find(messages.begin(), messages.end(), message), messages.end())
            << message.text.toStdString();
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "");
}

int main(int argc, char **argv)
{
    // The library picks the virtual printer at its first use.
    qputenv("ZARVO_VIRTUAL_PRINTER", QFile::encodeName(jobFolder().path()));
    // Without this variable the virtual printer reports 0832, which the catalogue and the list
    // test rely on.
    qunsetenv("ZARVO_VIRTUAL_PRINTER_PID");
    QCoreApplication app(argc, argv);
    auto connectivity = std::make_unique<FixedConnectivity>();
    // Taken before the move empties the unique_ptr.
    network = connectivity.get();
    setConnectivity(std::move(connectivity));
    testing::InitGoogleTest(&argc, argv);
    // The devices are listed first, then the first one is opened with a 640-dot head. Tests rely
    // on this state, so any test that changes it restores it.
    sdk_variable::printerListText();
    sdk_variable::setPrinter(0, kHeadWidthDots);
    return RUN_ALL_TESTS();
}
