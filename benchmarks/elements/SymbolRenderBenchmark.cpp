// SPDX-License-Identifier: Apache-2.0
// One Code 128, one EAN-13, one QR code, one DataMatrix, one PDF417 and one
// GS1-128 symbol encoded and painted into a picture at the printer's resolution (8 dots per
// millimetre, a 100 mm label on its 900-unit canvas), beside the barcode library's command line
// making the same symbol in a batch of 1000, per symbol. Every iteration encodes anew: the data
// differ from one iteration to the next.
//
// The command line part runs only where the `zint` program is installed.
#include "elements/barcode/BarcodeWidgetClass.h"
#include "elements/qrcode/QrcodeWidgetClass.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Measures the time to make one symbol in two ways from the same data functions: by building and
// painting the program's own element views, and by running zint on a batch. The data functions
// turn an index into text, render() feeds them a rising index in its timed loop, and zintBatch()
// writes indices 0 to 999 to a file before its loop. The render half times itself through the
// library, while the zint half reports its own time divided by the batch size, so both read as
// time per symbol. This scale maps canvas units to pixels: 300 units become 267.
constexpr double kPrintScale = 800.0 / 900.0;

QString code128Data(qint64 i)
{
    // Zero padding and the modulo keep the text at ten characters for any index: 1 gives
    // OVR-000001, and 1000000 starts again at OVR-000000.
    return QStringLiteral("OVR-%1").arg(i % 1000000, 6, 10, QLatin1Char('0'));
}

QString ean13Data(qint64 i)
{
    // Twelve digits, one short of a full EAN-13, so the check digit is not part of the data: 1
    // gives 400638000001.
    return QStringLiteral("400638%1").arg(i % 1000000, 6, 10, QLatin1Char('0'));
}

QString qrData(qint64 i)
{
    // Not padded, so the text grows by a character at 10, 100, 1000 and so on.
    return QStringLiteral("https://example.com/label/%1").arg(i);
}

QString dataMatrixData(qint64 i)
{
    // The last two characters lie outside Latin-1, which makes this the one data set that needs
    // UTF-8.
    return QStringLiteral("Lot %1 标签").arg(i, 8, 10, QLatin1Char('0'));
}

QString pdf417Data(qint64 i)
{
    return QStringLiteral("Ovrinta shipment %1, box 3 of 12").arg(i, 8, 10, QLatin1Char('0'));
}

// A GTIN with its check digit and a batch number.
QString gs1_128Data(qint64 i)
{
    const QString gtin = QStringLiteral("0950600%1").arg(i % 1000000, 6, 10, QLatin1Char('0'));
    // The thirteen digits are weighted 3, 1, 3 and so on from the left. For index 1 they are
    // 0950600000001 and the sum is 45, so the check digit is 5.
    int sum = 0;
    for (qsizetype d = 0; d < gtin.size(); ++d)
        sum += (d % 2 == 0 ? 3 : 1) * gtin[d].digitValue();
    // The outer modulo turns a 10 into 0 when the sum is a multiple of ten, as for index 6 with a
    // sum of 60. Index 1 gives [01]09506000000015[10]B0001.
    return QStringLiteral("[01]%1%2[10]B%3")
        .arg(gtin)
        .arg((10 - sum % 10) % 10)
        .arg(i % 10000, 4, 10, QLatin1Char('0'));
}

void paintAtPrintResolution(const ElementView &view, QImage &picture)
{
    // The picture is reused between iterations, so the previous symbol must be wiped before the
    // next is painted.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kPrintScale, kPrintScale);
    view.paint(painter);
}

template <class MakeView> void render(benchmark::State &state, MakeView makeView)
{
    // Built outside the timed loop, only to learn the size of the box; the loop therefore starts
    // at index 1.
    const std::unique_ptr<ElementView> first = makeView(0);
    // Allocated once so that the allocation is not timed. Later views are expected to have the
    // same box, since anything beyond the picture is cut off.
    QImage picture((first->boxSize() * kPrintScale).toSize(), QImage::Format_RGB32);
    qint64 i = 1;
    for (auto _ : state) {
        // Construction, painting and destruction of the view all fall inside the measured time.
        const std::unique_ptr<ElementView> view = makeView(i++);
        paintAtPrintResolution(*view, picture);
        // Marks the pixels as used, so the compiler cannot drop the painting as work without
        // effect.
        benchmark::DoNotOptimize(picture.constBits());
    }
}

std::unique_ptr<ElementView> barcodeView(const QString &type, const QString &data)
{
    // Fields not set here keep their defaults, and all barcode types share one box, so their
    // pictures have the same size.
    BarcodeLook look;
    look.typeName = type;
    look.data = data;
    look.width = 300;
    look.height = 120;
    return std::make_unique<BarcodeWidgetClass>(look);
}

void renderCode128(benchmark::State &state)
{
    render(state, [](qint64 i) { return barcodeView(QStringLiteral("Code128"), code128Data(i)); });
}

void renderEan13(benchmark::State &state)
{
    render(state, [](qint64 i) { return barcodeView(QStringLiteral("EAN-13"), ean13Data(i)); });
}

void renderQrCode(benchmark::State &state)
{
    render(state, [](qint64 i) { return std::make_unique<QrcodeWidgetClass>(qrData(i), 200); });
}

void renderDataMatrix(benchmark::State &state)
{
    render(state,
           [](qint64 i) { return barcodeView(QStringLiteral("DataMatrix"), dataMatrixData(i)); });
}

void renderPdf417(benchmark::State &state)
{
    render(state, [](qint64 i) { return barcodeView(QStringLiteral("PDF417"), pdf417Data(i)); });
}

void renderGs1_128(benchmark::State &state)
{
    render(state, [](qint64 i) { return barcodeView(QStringLiteral("GS1-128"), gs1_128Data(i)); });
}

// The command line makes 1000 PNG pictures from a file of 1000 lines of data;
// the time per symbol is the iteration time.
void zintBatch(benchmark::State &state, const char *symbology, QString (*data)(qint64),
               const QStringList &options = {})
{
    const QString zint = QStandardPaths::findExecutable(QStringLiteral("zint"));
    if (zint.isEmpty()) {
        state.SkipWithError("the zint program is not installed");
        return;
    }
    // Removed with its contents, the pictures included, when the function returns.
    QTemporaryDir dir;
    QFile lines(dir.filePath(QStringLiteral("data.txt")));
    if (!lines.open(QIODevice::WriteOnly)) {
        state.SkipWithError("no room for the data file");
        return;
    }
    for (qint64 i = 0; i < 1000; ++i)
        lines.write(data(i).toUtf8() + '\n');
    // Closing flushes the buffered lines; zint could otherwise read a shortened file.
    lines.close();
    for (auto _ : state) {
        QProcess process;
        process.setWorkingDirectory(dir.path());
        QElapsedTimer timer;
        // Started before the process, so the launch of zint and the writing of its files count,
        // spread over the batch.
        timer.start();
        // In batch mode zint replaces the tildes with the running number; four of them are enough
        // for 1000 distinct names. Later iterations write to the same names again.
        process.start(zint,
                      QStringList{QStringLiteral("--batch"), QStringLiteral("-b"),
                                  QString::fromLatin1(symbology), QStringLiteral("--scale=2"),
                                  QStringLiteral("-i"), lines.fileName(), QStringLiteral("-o"),
                                  dir.filePath(QStringLiteral("~~~~.png"))} +
                          options);
        // Waits without a time limit, since a batch may outlast the default of 30 seconds.
        process.waitForFinished(-1);
        // Nanoseconds to seconds, then to one symbol: a batch of 2.5 s is reported as 2500
        // microseconds.
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9 / 1000);
        if (process.exitCode() != 0)
            state.SkipWithError("zint failed");
    }
}

void zintCode128(benchmark::State &state)
{
    zintBatch(state, "20", &code128Data);
}

void zintEan13(benchmark::State &state)
{
    zintBatch(state, "13", &ean13Data);
}

void zintQrCode(benchmark::State &state)
{
    zintBatch(state, "58", &qrData);
}

// UTF-8 text under its ECI, square, as the element draws it.
void zintDataMatrix(benchmark::State &state)
{
    zintBatch(state, "71", &dataMatrixData,
              {QStringLiteral("--square"), QStringLiteral("--eci=26")});
}

void zintPdf417(benchmark::State &state)
{
    zintBatch(state, "55", &pdf417Data);
}

void zintGs1_128(benchmark::State &state)
{
    zintBatch(state, "16", &gs1_128Data);
}

} // namespace

// The render benchmarks let the library choose the number of iterations. The zint ones run three
// batches each, and need manual time because one iteration makes 1000 symbols.
BENCHMARK(renderCode128)->Unit(benchmark::kMicrosecond);
BENCHMARK(zintCode128)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3);
BENCHMARK(renderEan13)->Unit(benchmark::kMicrosecond);
BENCHMARK(zintEan13)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3);
BENCHMARK(renderQrCode)->Unit(benchmark::kMicrosecond);
BENCHMARK(zintQrCode)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3);
BENCHMARK(renderDataMatrix)->Unit(benchmark::kMicrosecond);
BENCHMARK(zintDataMatrix)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3);
BENCHMARK(renderPdf417)->Unit(benchmark::kMicrosecond);
BENCHMARK(zintPdf417)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3);
BENCHMARK(renderGs1_128)->Unit(benchmark::kMicrosecond);
BENCHMARK(zintGs1_128)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3);

int main(int argc, char **argv)
{
    // Created before the benchmarks run, since Qt needs a QGuiApplication for fonts and text
    // painting.
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
