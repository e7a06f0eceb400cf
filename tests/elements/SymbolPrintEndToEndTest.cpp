// SPDX-License-Identifier: Apache-2.0
// Labels with barcodes, QR codes, icons and pictures printed to the virtual
// printer: a barcode reader reads every symbol back from the printed dots, and
// icons and pictures print exactly where they are drawn.
#define ZX_USE_UTF8
#include "composition/ElementActionsRegistration.h"
#include "elements/barcode/BarcodeRendering.h"
#include "elements/qrcode/QrSymbol.h"
#include "label/ElementKindActions.h"
#include "label/LabelDrawing.h"
#include "label/LabelPrinterProvider.h"
#include "label/TeamPlateContainer.h"
#include "label/model/BarcodeSymbology.h"
#include "label/model/LabelModel.h"
#include "printer_bridge/PrinterSdkProvider.h"
#include "printer_bridge/sdk_variable.h"
#include "shell/AppStateRegistry.h"
#include "shell/Providers.h"
#include "support/PrintedLabel.h"
#include "support/VirtualPrinterJobs.h"

#include <ZXing/ReadBarcode.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

namespace {

constexpr int kHeadWidthDots = 800;
constexpr int kLabelWidthMm = 100;
constexpr int kLabelHeightMm = 70;
// A 100 × 70 mm label is a 900 × 630 canvas printed 800 dots wide.
constexpr double kDotsPerUnit = 800.0 / 900.0;

QTemporaryDir &jobFolder()
{
    static QTemporaryDir folder;
    return folder;
}

struct Symbol {
    QString typeName; // empty for the QR code
    QString data;
    ZXing::BarcodeFormat format;
    std::string readBack;
};

// The printed dots of the label, or a null image.
QImage print(LabelModel &model, int widthMm = kLabelWidthMm, int heightMm = kLabelHeightMm)
{
    return printedDots(model, widthMm, heightMm, jobFolder().path());
}

// The part of the printed dots under an element, on a white surround.
QImage dotsUnder(const QImage &dots, const PlacedElement &placed)
{
    const QRectF box = placed.boxToCanvas.mapRect(placed.boxRect());
    const QRect area =
        QRectF(box.topLeft() * kDotsPerUnit, box.bottomRight() * kDotsPerUnit).toAlignedRect();
    QImage crop(area.size() + QSize(60, 60), QImage::Format_RGB32);
    crop.fill(Qt::white);
    QPainter painter(&crop);
    painter.drawImage(QPoint(30, 30), dots, area);
    painter.end();
    return crop.convertToFormat(QImage::Format_Grayscale8);
}

ZXing::Result read(const QImage &grey, ZXing::BarcodeFormat format, bool pure = false)
{
    ZXing::DecodeHints hints;
    // The reader's detector misses the dense version 40 pattern that its
    // decoder reads when told the picture holds nothing else.
    hints.setIsPure(pure);
    hints.setFormats(format);
    hints.setTryHarder(true);
    hints.setReturnCodabarStartEnd(true);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(),
                                ZXing::ImageFormat::Lum, int(grey.bytesPerLine()));
    return ZXing::ReadBarcode(view, hints);
}

// The lengths of the dark and light runs between the first and the last dark
// dot of row y.
QList<int> runsOfRow(const QImage &grey, int y)
{
    const uchar *line = grey.constScanLine(y);
    int first = -1;
    int last = -1;
    for (int x = 0; x < grey.width(); ++x) {
        if (line[x] < 128) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    QList<int> runs;
    for (int x = first; first >= 0 && x <= last;) {
        const bool dark = line[x] < 128;
        const int start = x;
        while (x <= last && (line[x] < 128) == dark)
            ++x;
        runs.append(x - start);
    }
    return runs;
}

// The first and one past the last dark column of row y, or nothing.
std::optional<std::pair<int, int>> darkExtent(const QImage &grey, int y)
{
    const QList<int> runs = runsOfRow(grey, y);
    const uchar *line = grey.constScanLine(y);
    const uchar *first = std::find_if(line, line + grey.width(), [](uchar v) { return v < 128; });
    if (runs.isEmpty() || first == line + grey.width())
        return std::nullopt;
    const int start = int(first - line);
    return std::pair(start, start + std::accumulate(runs.begin(), runs.end(), 0));
}

// Random data that each symbology's standard accepts, from a fixed seed, with
// what a reader reports for it.
QList<Symbol> randomSymbols(const QString &typeName, int count, std::mt19937 &random)
{
    const auto pick = [&](const QString &from, int length) {
        QString picked;
        for (int i = 0; i < length; ++i)
            picked += from[std::uniform_int_distribution<int>(0, int(from.size()) - 1)(random)];
        return picked;
    };
    const auto length = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const QString digits = QStringLiteral("0123456789");
    const QString code39 = digits + QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");
    QString printable;
    for (char16_t c = 0x20; c < 0x7F; ++c)
        printable += QChar(c);
    QList<Symbol> symbols;
    for (int i = 0; i < count; ++i) {
        QString data;
        std::string readBack;
        ZXing::BarcodeFormat format = ZXing::BarcodeFormat::None;
        if (typeName == QLatin1String("Code128")) {
            data = pick(printable, length(2, 10));
            format = ZXing::BarcodeFormat::Code128;
        } else if (typeName == QLatin1String("UPC-A")) {
            data = pick(digits, 11);
            format = ZXing::BarcodeFormat::UPCA;
        } else if (typeName == QLatin1String("EAN-8")) {
            data = pick(digits, 7);
            format = ZXing::BarcodeFormat::EAN8;
        } else if (typeName == QLatin1String("EAN-13")) {
            data = pick(digits, 12);
            format = ZXing::BarcodeFormat::EAN13;
        } else if (typeName == QLatin1String("Code93")) {
            data = pick(printable, length(2, 10));
            format = ZXing::BarcodeFormat::Code93;
        } else if (typeName == QLatin1String("Code39")) {
            data = pick(code39, length(2, 10));
            format = ZXing::BarcodeFormat::Code39;
        } else {
            data = pick(QStringLiteral("0123456789-$:/.+"), length(2, 12));
            if (i % 2 == 1)
                data = pick(QStringLiteral("ABCD"), 1) + data + pick(QStringLiteral("ABCD"), 1);
            format = ZXing::BarcodeFormat::Codabar;
        }
        // EAN and UPC read back with their check digit, Codabar with its
        // start and stop characters.
        const CheckedBarcodeData checked = checkBarcodeData(symbologyForName(typeName), data);
        readBack = checked.encoderInput.toStdString();
        symbols.append({typeName, data, format, readBack});
    }
    return symbols;
}

// The symbol as a barcode element a little over two dots per module wide,
// placed at `next` in rows across the label; `next` moves on past it.
BarcodeEntry placedBarcode(const Symbol &symbol, double widthModules, QPointF &next)
{
    BarcodeEntry entry;
    entry.barCode = symbol.data;
    entry.barEncodingType = symbol.typeName;
    entry.updateBarcodeWidth = std::ceil(widthModules * 2.3 / kDotsPerUnit) + 20;
    entry.updateBarcodeHeight = 110;
    if (next.x() + entry.updateBarcodeWidth > 880)
        next = {10, next.y() + 130};
    entry.barCodeOffset = next;
    next.rx() += entry.updateBarcodeWidth + 20;
    return entry;
}

// Barcode elements for the first symbols in rows on the 100 × 70 mm label;
// how many fit.
qsizetype layOut(LabelModel &model, const QList<Symbol> &symbols)
{
    model.barcode.showBarcodeWidget = true;
    QPointF next(10, 10);
    for (const Symbol &symbol : symbols) {
        const auto rendering = barcodeRendering(symbol.typeName, symbol.data);
        if (!rendering->symbol)
            break;
        const BarcodeEntry entry = placedBarcode(symbol, rendering->symbol->widthModules, next);
        if (entry.barCodeOffset.y() + 130 > 630)
            break;
        model.barcode.append(entry);
    }
    return model.barcode.barCodes.size();
}

// The dots of one module: the greatest length all runs are whole numbers
// of; 0 without runs.
int moduleOf(const QList<int> &runs)
{
    return std::accumulate(runs.begin(), runs.end(), 0,
                           [](int a, int b) { return std::gcd(a, b); });
}

// Every run is a whole number of modules of at least two dots.
bool runsAreWholeModules(const QList<int> &runs)
{
    return !runs.isEmpty() && moduleOf(runs) >= 2;
}

// The dark runs of row y as [first, one past the last) columns.
QList<std::pair<int, int>> darkSpans(const QImage &grey, int y)
{
    QList<std::pair<int, int>> spans;
    const uchar *line = grey.constScanLine(y);
    for (int x = 0; x < grey.width();) {
        if (line[x] >= 128) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < grey.width() && line[x] < 128)
            ++x;
        spans.append({start, x});
    }
    return spans;
}

// The first row with a dark dot, or -1.
int firstDarkRow(const QImage &grey)
{
    for (int y = 0; y < grey.height(); ++y) {
        if (!darkSpans(grey, y).isEmpty())
            return y;
    }
    return -1;
}

// A QR code element of the data at the level, `dotsPerModule` and a quarter
// dots per module, at (x, y).
QrcodeEntry placedQrCode(const QString &data, QrErrorLevel level, double dotsPerModule, QPointF at)
{
    QrcodeEntry qr;
    qr.qrCode = data;
    qr.qrErrorLevel = level;
    qr.updateQrcodeSize =
        20 + std::ceil(qrSymbolFor(data, level)->width * (dotsPerModule + 0.25) / kDotsPerUnit);
    qr.qrCodeOffset = at;
    return qr;
}

} // namespace

class SymbolPrintEndToEndTest : public QObject {
    Q_OBJECT

  private slots:
    void everySymbologyAndAQrCodeReadBackFromThePrint()
    {
        const QList<Symbol> symbols = {
            {QStringLiteral("Code128"), QStringLiteral("Ovrinta 128"),
             ZXing::BarcodeFormat::Code128, "Ovrinta 128"},
            {QStringLiteral("UPC-A"), QStringLiteral("03600029145"), ZXing::BarcodeFormat::UPCA,
             "036000291452"},
            {QStringLiteral("EAN-8"), QStringLiteral("9638507"), ZXing::BarcodeFormat::EAN8,
             "96385074"},
            {QStringLiteral("EAN-13"), QStringLiteral("4006381333931"), ZXing::BarcodeFormat::EAN13,
             "4006381333931"},
            {QStringLiteral("Code93"), QStringLiteral("CODE-93"), ZXing::BarcodeFormat::Code93,
             "CODE-93"},
            {QStringLiteral("Code39"), QStringLiteral("CODE39"), ZXing::BarcodeFormat::Code39,
             "CODE39"},
            {QStringLiteral("CodeBar"), QStringLiteral("40156"), ZXing::BarcodeFormat::Codabar,
             "A40156B"},
        };
        LabelModel model;
        model.barcode.showBarcodeWidget = true;
        model.qrcode.showQrcodeWidget = true;
        // Each symbol a little over two dots per module, placed in rows.
        QPointF next(10, 10);
        for (const Symbol &symbol : symbols) {
            const auto rendering = barcodeRendering(symbol.typeName, symbol.data);
            QVERIFY2(rendering->symbol, qPrintable(symbol.typeName));
            model.barcode.append(placedBarcode(symbol, rendering->symbol->widthModules, next));
        }
        const QString qrData = QStringLiteral("标签 Ovrinta ✓");
        QrcodeEntry qr;
        qr.qrCode = qrData;
        qr.updateQrcodeSize = 20 + std::ceil(qrSymbolFor(qrData)->width * 2.3 / kDotsPerUnit);
        qr.qrCodeOffset = {700, 400};
        model.qrcode.append(qr);

        const QImage dots = print(model);
        QCOMPARE(dots.size(), QSize(800, 560));
        for (const PlacedElement &placed : placeElements(model)) {
            const QImage grey = dotsUnder(dots, placed);
            if (placed.element.kind == ElementKind::Qrcode) {
                const ZXing::Result result = read(grey, ZXing::BarcodeFormat::QRCode);
                QVERIFY(result.isValid());
                const QByteArray utf8 = qrData.toUtf8();
                QCOMPARE(QByteArray(reinterpret_cast<const char *>(result.bytes().data()),
                                    qsizetype(result.bytes().size())),
                         utf8);
                QVERIFY(runsAreWholeModules(runsOfRow(grey, grey.height() / 2)));
                continue;
            }
            const Symbol &symbol = symbols[placed.element.index];
            const ZXing::Result result = read(grey, symbol.format);
            QVERIFY2(result.isValid(), qPrintable(symbol.typeName));
            QCOMPARE(result.text(), symbol.readBack);
            // A row through the bars, above the human-readable line.
            const int barsRow = 30 + int(std::lround(22 * kDotsPerUnit));
            QVERIFY2(runsAreWholeModules(runsOfRow(grey, barsRow)), qPrintable(symbol.typeName));
        }
    }

    void randomDataOfEverySymbologyReadsBackFromThePrint()
    {
        std::mt19937 random(20261216);
        for (const QString &typeName : barcodeTypeNames()) {
            QList<Symbol> symbols = randomSymbols(typeName, 6, random);
            if (typeName == QLatin1String("CodeBar")) {
                // Data that once printed with bars a module out of place.
                for (const char *data :
                     {"02364", "C5:8C", "A$+54074B", "A4/6/592D", "B347611-3:.9/D", "C-$:/.+D"})
                    symbols.append(
                        {typeName, QString::fromLatin1(data), ZXing::BarcodeFormat::Codabar,
                         checkBarcodeData(BarcodeSymbology::Codabar, QString::fromLatin1(data))
                             .encoderInput.toStdString()});
            }
            // As many labels as the symbols need.
            while (!symbols.isEmpty()) {
                LabelModel model;
                const qsizetype placed = layOut(model, symbols);
                QVERIFY2(placed > 0, qPrintable(typeName + QLatin1Char(' ') + symbols[0].data));
                const QImage dots = print(model);
                QVERIFY(!dots.isNull());
                for (const PlacedElement &element : placeElements(model)) {
                    const Symbol &symbol = symbols[element.element.index];
                    const ZXing::Result result = read(dotsUnder(dots, element), symbol.format);
                    QVERIFY2(result.isValid() && result.text() == symbol.readBack,
                             qPrintable(typeName + QStringLiteral(" “") + symbol.data +
                                        QStringLiteral("” read as ") +
                                        QString::fromStdString(result.text())));
                }
                symbols.remove(0, placed);
            }
        }
    }

    // A 60 × 40 mm label is a 900 × 600 canvas printed 480 dots wide (0.53
    // dots per unit); the canvas at zoom 1.0 shows one pixel per unit.
    void theCanvasShowsEverySymbolAsWideAsItPrints()
    {
        LabelPrinterProvider &printer = Providers::labelPrinterProvider();
        printer.labelWidth = 60;
        printer.labelHeight = 40;
        printer.resetZoom(60, 40);
        const double dotsPerUnit = printer.printDotsPerUnit();
        QCOMPARE(dotsPerUnit, 480.0 / 900.0);
        LabelModel &model = labelModel();
        // The symbol's left and right edges on screen and in the job agree
        // within a dot, along a row through the bars (or the QR code).
        const auto shownAsPrinted = [&](const QString &what) {
            TeamPlateContainer canvas;
            canvas.rebuild();
            const QImage shown = canvas.grab().toImage().convertToFormat(QImage::Format_Grayscale8);
            // The head is 800 dots wide; the label's 480 lie in its middle.
            const QImage dots = print(model, 60, 40)
                                    .copy(160, 0, 480, 320)
                                    .convertToFormat(QImage::Format_Grayscale8);
            const auto onScreen = darkExtent(shown, 100);
            const auto printed = darkExtent(dots, int(100 * dotsPerUnit));
            if (shown.size() != QSize(900, 600) || dots.size() != QSize(480, 320) || !onScreen ||
                !printed)
                return what + QStringLiteral(": nothing to compare");
            const QString where = QStringLiteral("%1: shown from %2 to %3 dots, printed %4 to %5")
                                      .arg(what)
                                      .arg(onScreen->first * dotsPerUnit)
                                      .arg(onScreen->second * dotsPerUnit)
                                      .arg(printed->first)
                                      .arg(printed->second);
            const bool agree = std::abs(onScreen->first * dotsPerUnit - printed->first) <= 1.0 &&
                               std::abs(onScreen->second * dotsPerUnit - printed->second) <= 1.0;
            return agree ? QString() : where;
        };
        for (const QString &typeName : barcodeTypeNames()) {
            std::mt19937 random(7);
            const Symbol symbol = randomSymbols(typeName, 1, random).front();
            model.clearElements();
            model.barcode.showBarcodeWidget = true;
            BarcodeEntry entry;
            entry.barCode = symbol.data;
            entry.barEncodingType = symbol.typeName;
            entry.updateBarcodeWidth = 465; // about 31 mm
            entry.updateBarcodeHeight = 150;
            entry.barCodeOffset = {97.5, 60};
            model.barcode.append(entry);
            const QString disagreement =
                shownAsPrinted(typeName + QStringLiteral(" “") + symbol.data + QStringLiteral("”"));
            QVERIFY2(disagreement.isEmpty(), qPrintable(disagreement));
        }
        model.clearElements();
        model.qrcode.showQrcodeWidget = true;
        QrcodeEntry qr;
        qr.qrCode = QStringLiteral("5678");
        qr.updateQrcodeSize = 150;
        qr.qrCodeOffset = {97.5, 40};
        model.qrcode.append(qr);
        const QString disagreement = shownAsPrinted(QStringLiteral("QR code"));
        QVERIFY2(disagreement.isEmpty(), qPrintable(disagreement));
        model.clearElements();
    }

    void theLargestQrCodePrintsAsVersion40AndOneByteMoreLeavesTheSquareEmpty()
    {
        QString data;
        for (int i = 0; data.size() < kQrMaximumBytes; ++i)
            data += QString::number(i * 7919 % 100000) + QLatin1Char(',');
        data.truncate(kQrMaximumBytes);
        QCOMPARE(qrSymbolFor(data)->version, 40);

        LabelModel model;
        model.qrcode.showQrcodeWidget = true;
        QrcodeEntry qr;
        qr.qrCode = data;
        qr.updateQrcodeSize = 20 + std::ceil(177 * 2.1 / kDotsPerUnit);
        qr.qrCodeOffset = {10, 10};
        model.qrcode.append(qr);
        const QImage dots = print(model);
        QVERIFY(!dots.isNull());
        const std::vector<PlacedElement> placed = placeElements(model);
        const QImage grey = dotsUnder(dots, placed.front());
        const ZXing::Result result = read(grey, ZXing::BarcodeFormat::QRCode, true);
        QVERIFY(result.isValid());
        QCOMPARE(QString::fromStdString(result.text()), data);

        model.qrcode.qrCodes[0] = data + QLatin1Char('x');
        const QImage empty = print(model);
        QVERIFY(!empty.isNull());
        const QImage grey2 = empty.convertToFormat(QImage::Format_Grayscale8);
        int darkDots = 0;
        for (int y = 0; y < grey2.height(); ++y) {
            const uchar *line = grey2.constScanLine(y);
            darkDots +=
                int(std::count_if(line, line + grey2.width(), [](uchar v) { return v < 128; }));
        }
        QCOMPARE(darkDots, 0);
    }

    // The same data at level H has more modules than at level L; both read
    // back from the print.
    void qrCodesAtLevelsLAndHBothReadBackAndHIsDenser()
    {
        const QString data = QStringLiteral("Ovrinta: levels L and H, 0123456789");
        LabelModel model;
        model.qrcode.showQrcodeWidget = true;
        model.qrcode.append(placedQrCode(data, QrErrorLevel::L, 2, {10, 10}));
        model.qrcode.append(placedQrCode(data, QrErrorLevel::H, 2, {400, 10}));
        const QImage dots = print(model);
        QVERIFY(!dots.isNull());
        QList<int> modulesAcross;
        for (const PlacedElement &placed : placeElements(model)) {
            const QImage grey = dotsUnder(dots, placed);
            const ZXing::Result result = read(grey, ZXing::BarcodeFormat::QRCode);
            QVERIFY2(result.isValid(), qPrintable(QString::number(placed.element.index)));
            QCOMPARE(QString::fromStdString(result.text()), data);
            QList<int> runs;
            for (int y = 0; y < grey.height(); ++y)
                runs += runsOfRow(grey, y);
            const auto extent = darkExtent(grey, firstDarkRow(grey));
            QVERIFY(extent && moduleOf(runs) >= 2);
            modulesAcross.append((extent->second - extent->first) / moduleOf(runs));
        }
        QCOMPARE(modulesAcross.size(), 2);
        QCOMPARE(modulesAcross[0], qrSymbolFor(data, QrErrorLevel::L)->width);
        QCOMPARE(modulesAcross[1], qrSymbolFor(data, QrErrorLevel::H)->width);
        QVERIFY(modulesAcross[1] > modulesAcross[0]);
    }

    void symbolsReadBackAtOneTwoAndThreeDotsPerModule_data()
    {
        QTest::addColumn<int>("dotsPerModule");
        QTest::newRow("one dot") << 1;
        QTest::newRow("two dots") << 2;
        QTest::newRow("three dots") << 3;
    }

    // Each box a quarter module wider than N whole dots per module needs:
    // the symbol prints with exactly N dots per module and reads back.
    void symbolsReadBackAtOneTwoAndThreeDotsPerModule()
    {
        QFETCH(int, dotsPerModule);
        const QString barcodeData = QStringLiteral("Ovrinta 128");
        const QString qrData = QStringLiteral("Ovrinta dots");
        LabelModel model;
        model.barcode.showBarcodeWidget = true;
        model.qrcode.showQrcodeWidget = true;
        BarcodeEntry barcode;
        barcode.barCode = barcodeData;
        barcode.updateBarcodeWidth =
            20 +
            std::ceil(
                barcodeRendering(QStringLiteral("Code128"), barcodeData)->symbol->widthModules *
                (dotsPerModule + 0.25) / kDotsPerUnit);
        barcode.updateBarcodeHeight = 110;
        barcode.barCodeOffset = {10, 10};
        model.barcode.append(barcode);
        model.qrcode.append(placedQrCode(qrData, QrErrorLevel::M, dotsPerModule, {10, 200}));
        const QImage dots = print(model);
        QVERIFY(!dots.isNull());
        for (const PlacedElement &placed : placeElements(model)) {
            const QImage grey = dotsUnder(dots, placed);
            const bool isQr = placed.element.kind == ElementKind::Qrcode;
            const ZXing::Result result =
                read(grey, isQr ? ZXing::BarcodeFormat::QRCode : ZXing::BarcodeFormat::Code128);
            QVERIFY2(result.isValid(), isQr ? "QR code" : "barcode");
            QCOMPARE(QString::fromStdString(result.text()), isQr ? qrData : barcodeData);
            const int row = firstDarkRow(grey) + (isQr ? dotsPerModule * 3 : 5);
            QCOMPARE(moduleOf(runsOfRow(grey, row)), dotsPerModule);
            // Every module whole: the symbol is exactly N dots per module wide.
            const double modules = isQr ? qrSymbolFor(qrData, QrErrorLevel::M)->width
                                        : barcodeRendering(QStringLiteral("Code128"), barcodeData)
                                              ->symbol->widthModules;
            const auto extent = darkExtent(grey, row);
            QVERIFY(extent);
            QCOMPARE(extent->second - extent->first, int(modules) * dotsPerModule);
        }
    }

    void theLineUnderTheBarsNeverCoversThem_data()
    {
        QTest::addColumn<QString>("typeName");
        QTest::addColumn<QString>("data");
        QTest::addColumn<double>("fontSize");
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("showText");
        QTest::addColumn<bool>("digitLeftOfBars");
        const QString code128 = QStringLiteral("Code128");
        const QString ean13 = QStringLiteral("EAN-13");
        const QString upcA = QStringLiteral("UPC-A");
        const QString ovrinta = QStringLiteral("Ovrinta 128");
        const QString ean = QStringLiteral("4006381333931");
        QTest::newRow("Code 128") << code128 << ovrinta << 25.0 << 110.0 << true << false;
        QTest::newRow("Code 128, font too large")
            << code128 << ovrinta << 100.0 << 60.0 << true << false;
        QTest::newRow("EAN-13, font too large") << ean13 << ean << 100.0 << 80.0 << true << true;
        QTest::newRow("UPC-A") << upcA << QStringLiteral("03600029145") << 40.0 << 110.0 << true
                               << true;
        QTest::newRow("Code 128, no text") << code128 << ovrinta << 25.0 << 110.0 << false << false;
        QTest::newRow("EAN-13, no text") << ean13 << ean << 25.0 << 110.0 << false << false;
    }

    // Read from the printed job's rows: the bars run unbroken for at least
    // half the inside height; right under them is a row that holds nothing
    // but the guard bars of EAN and UPC, and no dot of the text touches a
    // guard bar. EAN and UPC print their first digit left of the bars.
    // Without the text nothing prints under the bars, which fill the inside.
    void theLineUnderTheBarsNeverCoversThem()
    {
        QFETCH(QString, typeName);
        QFETCH(QString, data);
        QFETCH(double, fontSize);
        QFETCH(double, height);
        QFETCH(bool, showText);
        QFETCH(bool, digitLeftOfBars);
        LabelModel model;
        model.barcode.showBarcodeWidget = true;
        BarcodeEntry entry;
        entry.barCode = data;
        entry.barEncodingType = typeName;
        entry.barTextFontSize = fontSize;
        entry.barShowText = showText;
        entry.updateBarcodeHeight = height;
        entry.updateBarcodeWidth =
            20 +
            std::ceil(barcodeRendering(typeName, data)->symbol->widthModules * 2.3 / kDotsPerUnit);
        entry.barCodeOffset = {10, 10};
        model.barcode.append(entry);
        const QImage dots = print(model);
        QVERIFY(!dots.isNull());
        const QImage grey = dotsUnder(dots, placeElements(model).front());
        QVERIFY(read(grey, ZXing::BarcodeFormat::Any).isValid());

        const int top = firstDarkRow(grey);
        const QList<std::pair<int, int>> bars = darkSpans(grey, top + 3);
        QVERIFY(bars.size() > 10);
        int below = top + 3;
        while (below < grey.height() && darkSpans(grey, below) == bars)
            ++below;
        const double insideDots = (height - 20) * kDotsPerUnit;
        QVERIFY2(below - top >= insideDots / 2 - 2,
                 qPrintable(QStringLiteral("bars %1 of %2 dots").arg(below - top).arg(insideDots)));

        const QList<std::pair<int, int>> guards = darkSpans(grey, below);
        for (const auto &guard : guards)
            QVERIFY2(bars.contains(guard), "something other than a bar right under the bars");
        int textDots = 0;
        int leftOfBars = 0;
        for (int y = below + 1; y < grey.height(); ++y) {
            for (const auto &span : darkSpans(grey, y)) {
                const bool isGuard = guards.contains(span);
                const bool touchesGuard = std::any_of(guards.begin(), guards.end(), [&](auto g) {
                    return span.first <= g.second && g.first <= span.second;
                });
                QVERIFY2(isGuard || !touchesGuard,
                         qPrintable(QStringLiteral("text touches a guard bar in row %1").arg(y)));
                if (!isGuard)
                    textDots += span.second - span.first;
                if (!isGuard && span.second <= bars.first().first)
                    ++leftOfBars;
            }
        }
        if (showText) {
            QVERIFY(textDots > 20);
            QCOMPARE(leftOfBars > 0, digitLeftOfBars);
        } else {
            QCOMPARE(textDots, 0);
            QVERIFY(below - top >= insideDots - 2);
        }
    }

    void iconsAndPicturesPrintWhereTheyAreDrawn()
    {
        QTemporaryDir folder;
        QImage black(40, 40, QImage::Format_RGB32);
        black.fill(Qt::black);
        const QString path = folder.filePath(QStringLiteral("picture.png"));
        QVERIFY(black.save(path, "PNG"));
        QByteArray iconBytes;
        QBuffer buffer(&iconBytes);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(black.scaled(60, 60).save(&buffer, "PNG"));

        LabelModel model;
        EmojiEntry icon;
        icon.emojiCodeOffset = {0, 5};
        icon.selectedEmoji = iconBytes;
        model.emoji.append(icon);
        model.emoji.showEmojiWidget = true;
        ImageEntry image;
        image.imageCode = path;
        image.imageOffset = {300, 100};
        model.image.append(image);
        model.image.showImageWidget = true;

        const QImage dots = print(model);
        QVERIFY(!dots.isNull());
        // The icon's 60-pixel picture fills the inside of its 50-unit box
        // (margin 5, border 3): canvas (8, 13) to (52, 57). The 40-pixel
        // picture is not enlarged in its 100-unit box: centred at (355, 155).
        const QList<QRectF> drawn = {QRectF(8, 13, 44, 44), QRectF(335, 135, 40, 40)};
        const QImage grey = dots.convertToFormat(QImage::Format_Grayscale8);
        const auto inDots = [](const QRectF &canvas, double grow) {
            return QRectF(canvas.topLeft() * kDotsPerUnit, canvas.bottomRight() * kDotsPerUnit)
                .adjusted(-grow, -grow, grow, grow);
        };
        int strayDots = 0;
        QList<int> missingDots(drawn.size(), 0);
        for (int y = 0; y < grey.height(); ++y) {
            for (int x = 0; x < grey.width(); ++x) {
                const bool dark = grey.constScanLine(y)[x] < 128;
                const QPointF centre(x + 0.5, y + 0.5);
                bool near = false;
                for (qsizetype i = 0; i < drawn.size(); ++i) {
                    near |= inDots(drawn[i], 1.5).contains(centre);
                    if (!dark && inDots(drawn[i], -1.5).contains(centre))
                        ++missingDots[i];
                }
                strayDots += dark && !near ? 1 : 0;
            }
        }
        QCOMPARE(missingDots, (QList<int>{0, 0}));
        QCOMPARE(strayDots, 0);
    }
};

int main(int argc, char **argv)
{
    qputenv("ZARVO_VIRTUAL_PRINTER", QFile::encodeName(jobFolder().path()));
    qunsetenv("ZARVO_VIRTUAL_PRINTER_PID");
    QApplication application(argc, argv);
    AppStateRegistry registry;
    registerElementActions();
    sdk_variable::printerListText();
    sdk_variable::setPrinter(0, kHeadWidthDots);
    SymbolPrintEndToEndTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SymbolPrintEndToEndTest.moc"
