// SPDX-License-Identifier: Apache-2.0
// Times the print road of one page from encoded picture bytes to the printer
// library call (100 × 150 mm, 800 × 1080 dots), split into its steps, beside
// the system's own command-line decoders on the same files:
//   PNG path ≤ 1.3 × pngtopnm, JPEG path ≤ 2.5 × djpeg,
//   orientation-tagged JPEG ≤ 1.1 × untagged.
// Every figure is the median of several runs in this one process.

#include "printer_bridge/FutureWaiting.h"
#include "printer_bridge/JpegPageSampler.h"
#include "printer_bridge/NativeLibrary.h"
#include "printer_bridge/PrintRaster.h"
#include "printer_bridge/PrinterSdkProvider.h"
#include "printer_bridge/sdk_variable.h"
#include "support/EncodedPicture.h"
#include "support/ExifOrientation.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace {

// Odd, so index kRuns / 2 (3 of 0 to 6) is the true middle of the sorted times; an even count
// would pick the upper of the two middle ones.
constexpr int kRuns = 7;
constexpr int kPageWidthDots = 800;
constexpr int kPageHeightDots = 1080;

// The work runs in full every time, so whatever it assigns by reference holds the last run's
// result afterwards. timeSteps depends on this to hand one step's output to the next, and toolMs
// to gather failures.
double medianMs(const std::function<void()> &work)
{
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Smooth shapes with grain, so the codecs work about as hard as on a photo.
QImage photoLike(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The fixed seed gives the same grain on every start, so times from separate starts are for
    // the same pictures.
    QRandomGenerator random(42);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const double wave = std::sin(x / 97.0) * std::cos(y / 61.0);
            const int grain = int(random.bounded(17)) - 8;
            // Grain runs from -8 to 8. Green and blue reach the ends of the range, so they need
            // the clamp: at x = 0 with grain -8, green would be -8, which qRgb would wrap to 248
            // instead of 0.
            line[x] = qRgb(std::clamp(int(128 + 100 * wave) + grain, 0, 255),
                           std::clamp(x * 255 / width + grain, 0, 255),
                           std::clamp(y * 255 / height - grain, 0, 255));
        }
    }
    return image;
}

// The file is closed when this returns, so the bytes are flushed before a decoder program opens
// the path.
QString saved(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// The wall time of a decoder program writing its whole picture to /dev/null.
std::optional<double> toolMs(const QString &program, const QString &path)
{
    // One failed run discards the whole figure, since a median mixed with failed starts would mean
    // nothing.
    bool ran = true;
    const double ms = medianMs([&] {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(program, {path});
        // The wait has no time limit and returns false when the program cannot start, for example
        // because it is not installed. After one failure the later runs skip the wait.
        ran = ran && process.waitForFinished(-1) && process.exitCode() == 0;
    });
    return ran ? std::optional(ms) : std::nullopt;
}

// Times are in milliseconds. A send of -1 means the library call was not timed, and printRow then
// shows a dash.
struct Steps {
    bool streamed = false; // decode and resize are one step
    double decode = 0, resize = 0, flatten = 0, send = -1;
    // Leaves out send, as the reference decoders do no printing. For a streamed picture resize
    // stays 0, so the joined step counts once, under decode.
    double toCall() const { return decode + resize + flatten; }
};

// Each step is timed on its own and works on the result the step before left in picture, page or
// pixels, so their order is fixed.
Steps timeSteps(const QByteArray &bytes, bool withLibrary)
{
    Steps steps;
    StoredPicture picture;
    QImage page;
    PixelList pixels;
    steps.streamed = print_raster::readHeader(bytes).format == "jpeg";
    if (steps.streamed) {
        // The header is read again inside the timed work, so its cost counts towards the path.
        steps.decode = medianMs([&] {
            page = *print_raster::sampleJpegPage(bytes, print_raster::readHeader(bytes),
                                                 kPageWidthDots, kPageHeightDots);
        });
    } else {
        // The header's result is dropped here; reading it only adds its cost, as in the JPEG
        // branch.
        steps.decode = medianMs([&] {
            print_raster::readHeader(bytes);
            picture = print_raster::decode(bytes);
        });
        steps.resize = medianMs(
            [&] { page = print_raster::resizeUpright(picture, kPageWidthDots, kPageHeightDots); });
    }
    steps.flatten = medianMs([&] { pixels = print_raster::flatten(page); });
    if (withLibrary) {
        // The future is ready beforehand, so no decoding or flattening falls into this figure. The
        // wait is timed too, so the figure covers more than starting the job. Note that height
        // goes before width.
        steps.send = medianMs([&] {
            const QFuture<void> sent = PrinterSdkProvider::printPixels(
                QtFuture::makeReadyFuture(pixels), kPageHeightDots, kPageWidthDots);
            waitUntilFinished(sent, std::chrono::minutes(1));
        });
    }
    return steps;
}

// Tries the library once, so that a missing one costs only the last column and not the whole run.
// The jobs folder is deleted with its QTemporaryDir, which therefore has to outlive every later
// send.
bool libraryUsable(const QTemporaryDir &jobs)
{
    // Set before the first library call made here.
    qputenv("ZARVO_VIRTUAL_PRINTER", QFile::encodeName(jobs.path()));
    try {
        sdk_variable::printerListFunction();
        sdk_variable::setPrinter(0, kPageWidthDots);
        return true;
    } catch (const PrinterLibraryError &error) {
        std::printf("printer library not usable, the library call is left out: %s\n", error.what());
        return false;
    }
}

// The ratio divides toCall by the tool's time: 130 ms against 100 ms prints 1.30. The goal is only
// printed beside it; missing it does not change the exit code.
void printRow(const char *name, const Steps &steps, std::optional<double> tool,
              const char *toolName, double goal)
{
    std::printf("%-22s %8.1f", name, steps.decode);
    if (steps.streamed)
        std::printf(" %8s", "(in dec)");
    else
        std::printf(" %8.1f", steps.resize);
    std::printf(" %8.1f %9.1f", steps.flatten, steps.toCall());
    if (steps.send >= 0)
        std::printf(" %9.1f", steps.send);
    else
        std::printf(" %9s", "-");
    if (tool)
        std::printf("   %-9s %7.1f  ratio %.2f (goal <= %.1f)\n", toolName, *tool,
                    steps.toCall() / *tool, goal);
    else
        std::printf("   %s did not run\n", toolName);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir files;
    QTemporaryDir jobs;
    const bool withLibrary = libraryUsable(jobs);

    const QImage square = photoLike(2000, 2000);
    const QImage wide = photoLike(4000, 3000);
    const QByteArray png = encodedPicture(square, "png", -1);
    const QByteArray jpeg = encodedPicture(wide, "jpeg", 90);
    // Orientation 6: stored turned a quarter to the left, shown upright.
    const QByteArray taggedJpeg = withExifOrientation(
        encodedPicture(wide.transformed(QTransform().rotate(-90)), "jpeg", 90), 6);
    // The tools read these files, while timeSteps works on the same bytes in memory. A tool's time
    // therefore also includes starting its process and reading the file.
    const QString pngPath = saved(files, "photo-2000x2000.png", png);
    const QString jpegPath = saved(files, "photo-4000x3000.jpg", jpeg);
    const QString taggedPath = saved(files, "photo-4000x3000-tagged.jpg", taggedJpeg);

    std::printf("page %d x %d dots, median of %d runs, milliseconds\n", kPageWidthDots,
                kPageHeightDots, kRuns);
    std::printf("%-22s %8s %8s %8s %9s %9s   %s\n", "picture", "decode", "resize", "flatten",
                "to call", "lib call", "reference");
    const Steps pngSteps = timeSteps(png, withLibrary);
    printRow("PNG 2000x2000", pngSteps, toolMs("pngtopnm", pngPath), "pngtopnm", 1.3);
    const Steps jpegSteps = timeSteps(jpeg, withLibrary);
    printRow("JPEG 4000x3000", jpegSteps, toolMs("djpeg", jpegPath), "djpeg", 2.5);
    const Steps taggedSteps = timeSteps(taggedJpeg, withLibrary);
    printRow("JPEG 4000x3000 tagged", taggedSteps, toolMs("djpeg", taggedPath), "djpeg", 2.5);
    // Both pictures show the same scene upright, so the part above 1.0 is what handling the
    // orientation costs.
    std::printf("tagged / untagged JPEG path: %.2f (goal <= 1.1)\n",
                taggedSteps.toCall() / jpegSteps.toCall());
    return 0;
}
