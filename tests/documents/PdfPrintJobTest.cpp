// SPDX-License-Identifier: Apache-2.0
// The PDF print job on its own: pages from a page source of the test's, sent
// through a recording print road (what is sent, in which order, at which
// size), and through the real print road to the virtual printer (the copies
// of every page, read back with zarvo-decode).

#include "documents/PdfPrintJob.h"
#include "../printer_bridge/FutureOutcome.h"
#include "documents/PdfPageRenderer.h"
#include "printer_bridge/PrinterSdkProvider.h"
#include "printer_bridge/sdk_variable.h"
#include "support/PrintSettingsReset.h"
#include "support/TestPdfs.h"
#include "support/VirtualPrinterJobs.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPromise>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace {

constexpr int kHeadWidthDots = 800;
constexpr auto kNoDelay = std::chrono::milliseconds(0);

// Built at the first call, which main() makes before the printer library is used, and kept until
// the program ends, so the path stays valid throughout.
QTemporaryDir &jobFolder()
{
    static QTemporaryDir folder;
    return folder;
}

// The picture is encoded in memory. The tests look only at its size, so a white area with one
// black corner dot is enough.
QByteArray pngOf(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(0, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Decodes what was sent, so a turn shows as swapped sides. Bytes that are not a PNG give 0 × 0,
// which matches none of the expected sizes.
QSize pictureSize(const QByteArray &png)
{
    return QImage::fromData(png, "PNG").size();
}

SelectPrintModel modelOfSize(int widthMm, int heightMm)
{
    SelectPrintModel model;
    model.modelNo = QStringLiteral("Test");
    model.maxWidth = widthMm;
    model.maxHight = heightMm;
    return model;
}

// Pages as the test sets them; a page without a picture is still being
// rendered while `rendering` holds.
struct TestPages : PdfPrintJob::Pages {
    QByteArray pdf;
    QSize frame;
    std::map<int, QByteArray> pictures;
    std::set<int> cropped;
    std::set<int> failed;
    // In millimetres and possibly fractional, by page index from 0.
    std::map<int, PrintPageSize> sizes;
    bool rendering = false;

    QByteArray document() const override { return pdf; }
    QSize renderFrame() const override { return frame; }
    QByteArray picture(int index) const override
    {
        const auto it = pictures.find(index);
        // An empty array stands for a page without a picture. Whether the job then waits or fails
        // depends on isRendering().
        return it == pictures.end() ? QByteArray() : it->second;
    }
    bool isCropped(int index) const override { return cropped.count(index) > 0; }
    bool renderFailed(int index) const override { return failed.count(index) > 0; }
    bool isRendering() const override { return rendering; }
    // Throws for a page with no entry, so a test must give a size to each page the job may ask
    // about.
    PrintPageSize printSize(int index) const override { return sizes.at(index); }

    // Cropped pages 0 … count-1 of `size` mm whose pictures are `pixels`.
    static TestPages croppedPages(int count, PrintPageSize size, QSize pixels)
    {
        // Cropped pages are sent from the pictures they already have, so tests built on this need
        // no PDF: the document stays empty and nothing counts as being rendered.
        TestPages pages;
        for (int index = 0; index < count; ++index) {
            pages.pictures[index] = pngOf(pixels);
            pages.cropped.insert(index);
            pages.sizes[index] = size;
        }
        return pages;
    }
};

// A print road that keeps what it is given; each send completes at once
// unless the test holds it, or fails for the pages the test names.
struct RecordingRoad {
    struct Sent {
        QSize picture;
        qint64 widthMm;
        qint64 heightMm;
    };
    std::vector<Sent> sent;
    std::set<int> failingSends; // by the order of sending, from 0
    bool hold = false;
    // Keeps the promises of held sends alive until the test finishes them; a promise destroyed
    // unfinished would cancel its future.
    std::vector<std::shared_ptr<QPromise<void>>> held;

    // The returned function keeps a pointer to this road, which must neither move nor end while a
    // job can still send.
    PdfPrintJob::Send send()
    {
        return [this](const QByteArray &png, qint64 widthMm, qint64 heightMm) {
            // Taken before the entry is added, so the first send is number 0. A send that fails is
            // recorded too and counts in sent.size().
            const int number = int(sent.size());
            sent.push_back({pictureSize(png), widthMm, heightMm});
            // Failure arrives through the future, as from an asynchronous printer, not as an
            // exception from the call. The job puts this text into its own message.
            if (failingSends.count(number) > 0)
                return QtFuture::makeExceptionalFuture(
                    std::make_exception_ptr(std::runtime_error("the printer is out of paper")));
            if (!hold)
                return QtFuture::makeReadyFuture();
            auto promise = std::make_shared<QPromise<void>>();
            // From here the future counts as running, and it stays so until the test calls
            // finish().
            promise->start();
            held.push_back(promise);
            return promise->future();
        };
    }
};

// Exactly one of the two is set once await() returns.
struct Ended {
    std::optional<PdfPrintOutcome> outcome;
    std::optional<PdfPrintError> error;
};

Ended await(QFuture<PdfPrintOutcome> future)
{
    Ended ended;
    if (!waitUntilFinished(future, std::chrono::seconds(60)))
        ADD_FAILURE() << "the job did not end within 60 s";
    // result() rethrows what the job stored. Only PdfPrintError becomes a value to examine;
    // another exception passes through and fails the test.
    try {
        ended.outcome = future.result();
    } catch (const PdfPrintError &error) {
        ended.error = error;
    }
    return ended;
}

// Runs the event loop until `done` holds, for at most 60 s.
bool spinUntil(const std::function<bool()> &done)
{
    // The job goes on through events, so they must be processed while waiting; the short sleep
    // keeps the loop from using a whole core. `done` is called many times, and once more at the
    // end, so it should have no side effects.
    QDeadlineTimer deadline(std::chrono::seconds(60));
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return done();
}

// Returns a function, not a model, because the job asks for the selected model itself.
PdfPrintJob::SelectedModel model(int widthMm, int heightMm)
{
    return [=] { return modelOfSize(widthMm, heightMm); };
}

} // namespace

TEST(PdfPrintJob, SendsTheRangeInOrderAtEachPagesSize)
{
    TestPages pages = TestPages::croppedPages(5, {40, 30}, QSize(80, 60));
    pages.sizes[2] = {50.7, 20.2}; // printed in whole millimetres
    RecordingRoad road;
    // The range counts from 0 and leaves out its end: {1, 4} means indexes 1, 2 and 3, which
    // messages call pages 2 to 4.
    PdfPrintJob job(pages, {1, 4}, 0, model(104, 150), road.send());
    const Ended ended = await(job.start(kNoDelay));

    ASSERT_TRUE(ended.outcome);
    EXPECT_EQ(ended.outcome->handedOver, 3);
    EXPECT_EQ(ended.outcome->printed.size(), 3);
    EXPECT_FALSE(ended.outcome->cancelled);
    ASSERT_EQ(road.sent.size(), 3u);
    // Fractions are cut off, not rounded: 50.7 × 20.2 mm is sent as 50 × 20, where rounding would
    // give 51.
    const std::pair<qint64, qint64> expected[] = {{40, 30}, {50, 20}, {40, 30}};
    for (size_t i = 0; i < road.sent.size(); ++i) {
        EXPECT_EQ(road.sent[i].widthMm, expected[i].first) << "page " << i + 2;
        EXPECT_EQ(road.sent[i].heightMm, expected[i].second) << "page " << i + 2;
    }
}

TEST(PdfPrintJob, TurnsEachPageByTheRotation)
{
    // The sides must differ for a turn to show: 80 × 60 stays as it is at 0 and 180 and becomes 60
    // × 80 at 90 and 270.
    const struct {
        int rotation;
        QSize sent;
    } cases[] = {{0, {80, 60}}, {90, {60, 80}}, {180, {80, 60}}, {270, {60, 80}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rotation);
        TestPages pages = TestPages::croppedPages(2, {40, 30}, QSize(80, 60));
        RecordingRoad road;
        PdfPrintJob job(pages, {0, 2}, c.rotation, model(104, 150), road.send());
        ASSERT_TRUE(await(job.start(kNoDelay)).outcome);
        ASSERT_EQ(road.sent.size(), 2u);
        for (const RecordingRoad::Sent &sent : road.sent)
            EXPECT_EQ(sent.picture, c.sent);
    }
}

// A page not cropped is rendered again from the document at the size it
// prints in dots (8 per mm), turned after rendering.
TEST(PdfPrintJob, RendersPagesFromTheDocumentAtThePrintSize)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("pages.pdf"));
    ASSERT_TRUE(writeTestPdf(path, QList<QSizeF>(2, QSizeF(200, 300))));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    for (const int rotation : {0, 90}) {
        SCOPED_TRACE(rotation);
        TestPages pages;
        pages.pdf = file.readAll();
        // Back to the start for the next rotation; otherwise its readAll() would return nothing.
        file.seek(0);
        pages.frame = pdf_pages::renderSize(QSizeF(200, 300));
        for (int index = 0; index < 2; ++index) {
            // The indexes are not added to `cropped`, so the job may not simply send these
            // pictures on and has to use the document.
            pages.pictures[index] = pngOf(pages.frame);
            pages.sizes[index] = {30, 45};
        }
        RecordingRoad road;
        PdfPrintJob job(pages, {0, 2}, rotation, model(104, 150), road.send());
        ASSERT_TRUE(await(job.start(kNoDelay)).outcome);
        ASSERT_EQ(road.sent.size(), 2u);
        for (const RecordingRoad::Sent &sent : road.sent) {
            // 30 × 45 mm at 8 dots per millimetre. This is the size after the turn, so it is the
            // same for both rotations.
            EXPECT_EQ(sent.picture, QSize(240, 360));
            EXPECT_EQ(sent.widthMm, 30);
            EXPECT_EQ(sent.heightMm, 45);
        }
    }
}

// A page not cropped is checked against the model before it is rendered; a
// cropped page prints at the size of its crop whatever the model.
TEST(PdfPrintJob, SkipsPagesLargerThanTheModelAndTellsItOnce)
{
    TestPages pages = TestPages::croppedPages(4, {60, 30}, QSize(80, 60));
    // Indexes 0 and 2 are now uncropped and 60 mm wide on a 50 mm model, so they are skipped; 1
    // and 3 still go out at 60 mm. The document is empty, so the skipped pages could not have been
    // rendered first.
    pages.cropped = {1, 3};
    RecordingRoad road;
    PdfPrintJob job(pages, {0, 4}, 0, model(50, 150), road.send());
    int told = 0;
    QObject::connect(&job, &PdfPrintJob::modelSizeExceeded, [&] { ++told; });
    const Ended ended = await(job.start(kNoDelay));

    ASSERT_TRUE(ended.outcome);
    EXPECT_EQ(ended.outcome->skippedTooLarge, 2);
    EXPECT_EQ(ended.outcome->handedOver, 2);
    // Two pages were skipped, but the signal comes once per job.
    EXPECT_EQ(told, 1);
    ASSERT_EQ(road.sent.size(), 2u);
    for (const RecordingRoad::Sent &sent : road.sent)
        EXPECT_EQ(sent.widthMm, 60);
}

TEST(PdfPrintJob, CancellingStopsBeforeTheNextPage)
{
    TestPages pages = TestPages::croppedPages(3, {40, 30}, QSize(80, 60));
    RecordingRoad road;
    // Holds the first page at the printer, so the cancel is certain to arrive in the middle of a
    // page and not after the job has ended.
    road.hold = true;
    PdfPrintJob job(pages, {0, 3}, 0, model(104, 150), road.send());
    QFuture<PdfPrintOutcome> future = job.start(kNoDelay);
    ASSERT_TRUE(spinUntil([&] { return !road.sent.empty(); }));
    // Cancel first, then let the page finish; the other way round the job could go on to the
    // second page. The page already sent still counts as handed over.
    job.cancel();
    road.held[0]->finish();
    const Ended ended = await(future);

    ASSERT_TRUE(ended.outcome);
    EXPECT_TRUE(ended.outcome->cancelled);
    EXPECT_EQ(ended.outcome->handedOver, 1);
    EXPECT_EQ(road.sent.size(), 1u);
}

TEST(PdfPrintJob, StopsAtTheFirstPageThatDoesNotPrint)
{
    TestPages pages = TestPages::croppedPages(4, {40, 30}, QSize(80, 60));
    RecordingRoad road;
    // Send number 1 is the second page. The error below calls it page 2, because page() counts
    // from 1.
    road.failingSends = {1};
    PdfPrintJob job(pages, {0, 4}, 0, model(104, 150), road.send());
    const Ended ended = await(job.start(kNoDelay));

    ASSERT_TRUE(ended.error);
    EXPECT_EQ(ended.error->kind(), PdfPrintError::Kind::PageFailed);
    EXPECT_EQ(ended.error->page(), 2);
    EXPECT_STREQ(ended.error->what(), "page 2 was not printed: the printer is out of paper");
    // The failed send is recorded as well: pages 1 and 2 were tried, 3 and 4 never.
    EXPECT_EQ(road.sent.size(), 2u);
}

TEST(PdfPrintJob, RefusesPagesItCannotPrint)
{
    struct Case {
        const char *name;
        std::function<void(TestPages &)> spoil;
        PdfPrintJob::SelectedModel model;
        PdfPrintError::Kind kind;
        const char *what;
    };
    // Each case spoils index 1 of three pages, so the first page still prints and the error must
    // name page 2 where it names one.
    const Case cases[] = {
        {"a page that could not be rendered",
         [](TestPages &pages) {
             // The page keeps its picture, yet the failed rendering must win, because an uncropped
             // page would have to be rendered again.
             pages.cropped.erase(1);
             pages.failed.insert(1);
         },
         model(104, 150), PdfPrintError::Kind::PageFailed,
         "page 2 was not printed: it cannot be rendered"},
        {"a page without a picture once rendering is over",
         [](TestPages &pages) { pages.pictures.erase(1); }, model(104, 150),
         PdfPrintError::Kind::Encode, "Page 2 has no picture"},
        {"a page below 1 mm",
         [](TestPages &pages) {
             // Half a millimetre would become 0 when cut to whole millimetres. The page is
             // cropped, so this limit holds for cropped pages too.
             pages.sizes[1] = {0.5, 30};
         },
         model(104, 150), PdfPrintError::Kind::InvalidSize, "Page 2 is smaller than 1 mm"},
        {"no printer model for a page not cropped",
         [](TestPages &pages) { pages.cropped.erase(1); }, [] { return SelectPrintModel(); },
         PdfPrintError::Kind::NoModel, "No printer model is selected"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestPages pages = TestPages::croppedPages(3, {40, 30}, QSize(80, 60));
        c.spoil(pages);
        RecordingRoad road;
        PdfPrintJob job(pages, {0, 3}, 0, c.model, road.send());
        const Ended ended = await(job.start(kNoDelay));
        ASSERT_TRUE(ended.error);
        EXPECT_EQ(ended.error->kind(), c.kind);
        EXPECT_STREQ(ended.error->what(), c.what);
        EXPECT_EQ(road.sent.size(), 1u); // the first page only
    }
}

TEST(PdfPrintJob, WaitsForAPageStillBeingRendered)
{
    TestPages pages = TestPages::croppedPages(3, {40, 30}, QSize(80, 60));
    const QByteArray later = pages.pictures[1];
    pages.pictures.erase(1);
    // This is what makes the job wait: the same missing picture with rendering over is an error in
    // the test above.
    pages.rendering = true;
    RecordingRoad road;
    PdfPrintJob job(pages, {0, 3}, 0, model(104, 150), road.send());
    QFuture<PdfPrintOutcome> future = job.start(kNoDelay);
    // The wait is meant to run out. Meanwhile the first page goes out and the job stops at index
    // 1.
    EXPECT_FALSE(waitUntilFinished(future, std::chrono::milliseconds(200)));
    EXPECT_EQ(road.sent.size(), 1u);
    EXPECT_EQ(job.nextPage(), 1);

    job.pageReady(2); // not the page waited for
    EXPECT_EQ(road.sent.size(), 1u);
    // The picture must be in place before pageReady(1), since the job then asks the pages for it
    // again.
    pages.pictures[1] = later;
    job.pageReady(1);
    const Ended ended = await(future);
    ASSERT_TRUE(ended.outcome);
    EXPECT_EQ(road.sent.size(), 3u);
}

// Through the real print road: every page gives one job per copy, each as
// many dot rows as the page is long.
TEST(PdfPrintJob, PrintsTheCopiesOfEveryPageOnTheVirtualPrinter)
{
    resetPrintSettings();
    isDocumentPrint = true;
    // The copy count is a shared setting, so the settings are reset before this test and again
    // once the job has ended.
    sdk_variable::dPrinterCopy().setText(QStringLiteral("2"));
    VirtualPrinterJobs jobs(jobFolder().path());
    jobs.clear();
    TestPages pages = TestPages::croppedPages(2, {20, 10}, QSize(80, 40));
    // Both pages have pictures of the same size but different print lengths, so the row count
    // tells which page a job belongs to and shows that the length comes from the print size.
    pages.sizes[1] = {20, 15};
    PrinterSdkProvider printerSdk;
    PdfPrintJob job(pages, {0, 2}, 0, model(104, 150),
                    [&](const QByteArray &png, qint64 widthMm, qint64 heightMm) {
                        return printerSdk.printToSdk(png, widthMm, heightMm);
                    });
    const Ended ended = await(job.start(kNoDelay));
    resetPrintSettings();

    ASSERT_TRUE(ended.outcome);
    const QStringList files = jobs.files();
    ASSERT_EQ(files.size(), 4);
    // 10 mm are 80 rows and 15 mm are 120. The order shows that both copies of a page come out
    // before the next page.
    const int rows[] = {80, 80, 120, 120};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(VirtualPrinterJobs::decode(files[i]).rows, rows[i]) << qPrintable(files[i]);
}

int main(int argc, char **argv)
{
    // The library picks the virtual printer at its first use.
    qputenv("ZARVO_VIRTUAL_PRINTER", QFile::encodeName(jobFolder().path()));
    qunsetenv("ZARVO_VIRTUAL_PRINTER_PID");
    // Lets the tests run without a display while respecting a platform chosen by the caller. Qt
    // reads the variable when the application object is created, so it must be set before that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    sdk_variable::printerListText();
    // Only the test through the real print road needs an open printer, but selecting it here keeps
    // that test independent of the order in which tests run.
    sdk_variable::setPrinter(0, kHeadWidthDots);
    return RUN_ALL_TESTS();
}
