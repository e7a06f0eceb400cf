// SPDX-License-Identifier: Apache-2.0
// Opening a 100-page A4 PDF the way the PDF print screen does (render every
// page at twice its size in points, put it on white, encode it as PNG),
// beside `mutool draw -c gray -r 144` writing grey PNGs of the same file
// (the pages have no colour, so both keep them grey), in one run.
// Goals: total ≤ 0.75 × mutool; the first page within 0.3 s.
//   build/<dir>/bin/pdf_load_benchmark
// Peak memory of the load alone:
//   /usr/bin/time -v build/<dir>/bin/pdf_load_benchmark --benchmark_filter=pdfLoadAlone

#include "documents/PdfPageRenderer.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QList>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kPages = 100;

// A4 pages of running text, a heading and a ruled box, like a printed report.
QString writeDocument(const QString &path)
{
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    const QString line = QStringLiteral(
        "The quick brown fox jumps over the lazy dog while the label printer waits; 0123456789.");
    for (int page = 0; page < kPages; ++page) {
        if (page > 0)
            writer.newPage();
        QFont heading = painter.font();
        heading.setPointSizeF(20);
        heading.setBold(true);
        painter.setFont(heading);
        painter.drawText(QPointF(56, 70), QStringLiteral("Section %1").arg(page + 1));
        QFont body = painter.font();
        body.setPointSizeF(10);
        body.setBold(false);
        painter.setFont(body);
        for (int row = 0; row < 52; ++row)
            painter.drawText(QPointF(56, 100 + row * 13), line);
        painter.drawRect(QRectF(56, 790, 483, 30));
    }
    painter.end();
    return path;
}

const QString &document()
{
    static QTemporaryDir folder;
    static const QString path = writeDocument(folder.filePath(QStringLiteral("report.pdf")));
    return path;
}

struct LoadTimes {
    double totalS = 0;
    double firstPageS = 0;
    int pages = 0;
};

LoadTimes loadAll()
{
    LoadTimes times;
    QList<QByteArray> kept; // as the screen keeps them, for the peak memory
    QElapsedTimer timer;
    timer.start();
    const std::atomic_bool cancelled = false;
    pdf_pages::Events events;
    events.rendered = [&](int index, const QImage &) {
        if (index == 0)
            times.firstPageS = timer.nsecsElapsed() / 1e9;
    };
    events.encoded = [&](int, const QByteArray &png) {
        times.pages += !png.isEmpty();
        kept.append(png);
    };
    pdf_pages::loadPages(document(), 256LL * 1024 * 1024, cancelled, events);
    times.totalS = timer.nsecsElapsed() / 1e9;
    return times;
}

double mutoolDraw()
{
    QTemporaryDir out;
    QProcess mutool;
    QElapsedTimer timer;
    timer.start();
    mutool.start(QStringLiteral("mutool"),
                 {QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-c"),
                  QStringLiteral("gray"), QStringLiteral("-r"), QStringLiteral("144"),
                  QStringLiteral("-o"), out.filePath(QStringLiteral("page-%d.png")), document()});
    if (!mutool.waitForFinished(600000) || mutool.exitCode() != 0)
        return -1;
    return timer.nsecsElapsed() / 1e9;
}

void pdfLoadBesideMutool(benchmark::State &state)
{
    if (QStandardPaths::findExecutable(QStringLiteral("mutool")).isEmpty()) {
        state.SkipWithError("mutool is not installed (Debian: mupdf-tools)");
        return;
    }
    document();
    double ours = 0, theirs = 0, first = 0;
    for (auto _ : state) {
        const LoadTimes times = loadAll();
        const double mutool = mutoolDraw();
        if (times.pages != kPages || mutool < 0) {
            state.SkipWithError("a load or mutool failed");
            return;
        }
        state.SetIterationTime(times.totalS);
        ours += times.totalS;
        theirs += mutool;
        first = std::max(first, times.firstPageS);
    }
    const double runs = double(state.iterations());
    state.counters["ours_s"] = ours / runs;
    state.counters["mutool_s"] = theirs / runs;
    state.counters["ratio"] = ours / theirs;
    state.counters["first_page_s_max"] = first;
}

void pdfLoadAlone(benchmark::State &state)
{
    document();
    for (auto _ : state) {
        const LoadTimes times = loadAll();
        state.SetIterationTime(times.totalS);
        state.counters["first_page_s"] = times.firstPageS;
    }
}

} // namespace

BENCHMARK(pdfLoadBesideMutool)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(pdfLoadAlone)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
