// SPDX-License-Identifier: Apache-2.0
// Labels with barcodes, QR codes, icons and pictures printed to the virtual
// printer: a barcode reader reads every symbol back from the printed dots, and
// icons and pictures print exactly where they are drawn.
#define ZX_USE_UTF8
#include "RefusedTradeSymbolData.h"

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
    // GS1 data reads back marked as GS1, its identifiers without brackets.
    bool gs1 = false;
    DataMatrixShape shape = DataMatrixShape::Square;
};

// The symbols again as rectangular DataMatrix symbols, those of the
// symbologies that have the choice.
QList<Symbol> rectangularCopies(const QList<Symbol> &symbols)
{
    QList<Symbol> copies;
    for (Symbol symbol : symbols) {
        if (!hasDataMatrixShape(symbologyForName(symbol.typeName)))
            continue;
        symbol.shape = DataMatrixShape::Rectangular;
        copies.append(symbol);
    }
    return copies;
}

// The symbologies of trade and logistics.
const QStringList kTradeSymbologies = {
    QStringLiteral("DataMatrix"), QStringLiteral("GS1 DataMatrix"), QStringLiteral("GS1-128"),
    QStringLiteral("PDF417"),     QStringLiteral("Aztec"),          QStringLiteral("ITF-14"),
    QStringLiteral("UPC-E"),
};

// The characters of GS1 application identifiers' data.
const QString kGs1Characters = QStringLiteral(
    "!\"%&'()*+,-./0123456789:;<=>?ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz");

// What the reader reports for a symbol: its text, or for GS1 data the text
// without the group separators that end variable-length fields, when the
// symbol says it holds GS1 data.
std::string readBackOf(const ZXing::Result &result, const Symbol &symbol)
{
    if (!symbol.gs1)
        return result.text();
    const std::string identifier = result.symbologyIdentifier();
    if (identifier != "]C1" && identifier != "]d2")
        return "not GS1 (" + identifier + ")";
    std::string text = result.text();
    std::erase(text, '\x1D');
    return text;
}

// GS1 data as the reader gives it: the identifiers without brackets.
std::string gs1ReadBack(const QString &data)
{
    QString text = data;
    text.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    return text.toStdString();
}

// Six digits that UPC-E's rules take: the last tells how the UPC-A number is
// shortened (0 to 2: after two digits; 3: after three, which is not 0 to 2;
// 4: after four, the fourth not 0; 5 to 9: after five, the fifth not 0).
bool isUpcEData(const QString &d)
{
    const QChar last = d[5];
    if (last == QLatin1Char('3'))
        return d[2] > QLatin1Char('2');
    if (last == QLatin1Char('4'))
        return d[3] != QLatin1Char('0');
    return last <= QLatin1Char('2') || d[4] != QLatin1Char('0');
}

// UPC-E's eight digits for the 6, 7 or 8 given: the number system first (0
// when not given) and last the check digit of the UPC-A number it stands for.
std::string upcEReadBack(const QString &data)
{
    const QString system = data.size() == 6 ? QStringLiteral("0") : data.left(1);
    const QString d = data.size() == 6 ? data : data.mid(1, 6);
    const QChar last = d[5];
    QString upcA;
    if (last <= QLatin1Char('2'))
        upcA = d.left(2) + last + QStringLiteral("0000") + d.mid(2, 3);
    else if (last == QLatin1Char('3'))
        upcA = d.left(3) + QStringLiteral("00000") + d.mid(3, 2);
    else if (last == QLatin1Char('4'))
        upcA = d.left(4) + QStringLiteral("00000") + d.mid(4, 1);
    else
        upcA = d.left(5) + QStringLiteral("0000") + last;
    return (system + d + eanCheckDigit(system + upcA)).toStdString();
}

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
        } else if (typeName == QLatin1String("CodeBar")) {
            data = pick(QStringLiteral("0123456789-$:/.+"), length(2, 12));
            if (i % 2 == 1)
                data = pick(QStringLiteral("ABCD"), 1) + data + pick(QStringLiteral("ABCD"), 1);
            format = ZXing::BarcodeFormat::Codabar;
        } else if (typeName.startsWith(QLatin1String("GS1"))) {
            // A GTIN, then a batch and a serial number or not.
            const QString gtin = pick(digits, 13);
            data = QStringLiteral("[01]") + gtin + eanCheckDigit(gtin);
            if (length(0, 1) == 1)
                data += QStringLiteral("[10]") + pick(code39.left(36), length(1, 8));
            if (length(0, 1) == 1)
                data += QStringLiteral("[21]") + pick(kGs1Characters, length(1, 8));
            format = typeName == QLatin1String("GS1-128") ? ZXing::BarcodeFormat::Code128
                                                          : ZXing::BarcodeFormat::DataMatrix;
            readBack = gs1ReadBack(data);
        } else if (typeName == QLatin1String("ITF-14")) {
            data = pick(digits, 13);
            readBack = (data + eanCheckDigit(data)).toStdString();
            if (i % 2 == 1)
                data = QString::fromStdString(readBack);
            format = ZXing::BarcodeFormat::ITF;
        } else if (typeName == QLatin1String("UPC-E")) {
            do
                data = pick(digits, 6);
            while (!isUpcEData(data));
            if (i % 3 > 0)
                data = pick(QStringLiteral("01"), 1) + data;
            readBack = upcEReadBack(data);
            if (i % 3 == 2)
                data = QString::fromStdString(readBack);
            format = ZXing::BarcodeFormat::UPCE;
        } else {
            // Text of any script: ASCII, Latin-1, other European letters,
            // Chinese.
            data = pick(printable + QStringLiteral("äöüßéñ€ŁŻ标签条码打印机"), length(1, 30));
            readBack = data.toStdString();
            format = typeName == QLatin1String("DataMatrix") ? ZXing::BarcodeFormat::DataMatrix
                     : typeName == QLatin1String("PDF417")   ? ZXing::BarcodeFormat::PDF417
                                                             : ZXing::BarcodeFormat::Aztec;
        }
        // EAN and UPC read back with their check digit, Codabar with its
        // start and stop characters.
        if (readBack.empty()) {
            const CheckedBarcodeData checked = checkBarcodeData(symbologyForName(typeName), data);
            readBack = checked.encoderInput.toStdString();
        }
        symbols.append(
            {typeName, data, format, readBack, typeName.startsWith(QLatin1String("GS1"))});
    }
    return symbols;
}

// Where the next element goes in rows across the label.
struct Cursor {
    QPointF next{10, 10};
    double rowHeight = 0;
};

// The symbol as a barcode element a little over two dots per module wide
// (and high, for stacked and matrix symbols; bars are 110 units high), placed
// at the cursor, which moves on past it.
BarcodeEntry placedBarcode(const Symbol &symbol, const EncodedBarcode &encoded, Cursor &cursor)
{
    BarcodeEntry entry;
    entry.barCode = symbol.data;
    entry.barEncodingType = symbol.typeName;
    entry.barDataMatrixShape = symbol.shape;
    // Two dots per module, or one for a symbol the label is too narrow for.
    entry.updateBarcodeWidth =
        std::min(std::ceil(encoded.widthModules * 2.3 / kDotsPerUnit) + 20, 860.0);
    entry.updateBarcodeHeight =
        encoded.isGrid() ? std::ceil(encoded.heightModules * 2.3 / kDotsPerUnit) + 20 : 110;
    if (cursor.next.x() + entry.updateBarcodeWidth > 880)
        cursor = {{10, cursor.next.y() + cursor.rowHeight + 20}, 0};
    entry.barCodeOffset = cursor.next;
    cursor.next.rx() += entry.updateBarcodeWidth + 20;
    cursor.rowHeight = std::max(cursor.rowHeight, entry.updateBarcodeHeight);
    return entry;
}

// Barcode elements for the first symbols in rows on the 100 × 70 mm label;
// how many fit.
qsizetype layOut(LabelModel &model, const QList<Symbol> &symbols)
{
    model.barcode.showBarcodeWidget = true;
    Cursor cursor;
    for (const Symbol &symbol : symbols) {
        const auto rendering = barcodeRendering(symbol.typeName, symbol.data, symbol.shape);
        if (!rendering->symbol)
            break;
        const BarcodeEntry entry = placedBarcode(symbol, *rendering->symbol, cursor);
        if (entry.barCodeOffset.y() + entry.updateBarcodeHeight + 20 > 630)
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
        Cursor cursor;
        for (const Symbol &symbol : symbols) {
            const auto rendering = barcodeRendering(symbol.typeName, symbol.data);
            QVERIFY2(rendering->symbol, qPrintable(symbol.typeName));
            model.barcode.append(placedBarcode(symbol, *rendering->symbol, cursor));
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
            // 50 of each; the symbologies of trade have theirs below.
            QList<Symbol> symbols =
                randomSymbols(typeName, kTradeSymbologies.contains(typeName) ? 6 : 50, random);
            symbols += rectangularCopies(symbols);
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
                    QVERIFY2(result.isValid() && readBackOf(result, symbol) == symbol.readBack,
                             qPrintable(typeName + QStringLiteral(" “") + symbol.data +
                                        QStringLiteral("” ") + dataMatrixShapeName(symbol.shape) +
                                        QStringLiteral("” read as ") +
                                        QString::fromStdString(result.text())));
                }
                symbols.remove(0, placed);
            }
        }
    }

    // The shortest and the longest data of each symbology of trade and
    // logistics (the data box takes 30 characters), text of several scripts
    // where the symbology takes it, and 50 random data, DataMatrix symbols
    // also rectangular: each symbol reads back from the print, its modules
    // whole dots, two or more, across and (for stacked and matrix symbols)
    // down.
    void tradeAndLogisticsSymbolsReadBackFromThePrintInWholeDots()
    {
        const auto text = [](const char *type, const char *data) {
            const QString typeName = QString::fromLatin1(type);
            const ZXing::BarcodeFormat format =
                typeName == QLatin1String("DataMatrix") ? ZXing::BarcodeFormat::DataMatrix
                : typeName == QLatin1String("PDF417")   ? ZXing::BarcodeFormat::PDF417
                                                        : ZXing::BarcodeFormat::Aztec;
            return Symbol{typeName, QString::fromUtf8(data), format, data};
        };
        const auto gs1 = [](const char *type, const char *data) {
            const QString typeName = QString::fromLatin1(type);
            return Symbol{typeName, QString::fromLatin1(data),
                          typeName == QLatin1String("GS1-128") ? ZXing::BarcodeFormat::Code128
                                                               : ZXing::BarcodeFormat::DataMatrix,
                          gs1ReadBack(QString::fromLatin1(data)), true};
        };
        const auto itf = [](const char *data, const char *readBack) {
            return Symbol{QStringLiteral("ITF-14"), QString::fromLatin1(data),
                          ZXing::BarcodeFormat::ITF, readBack};
        };
        const auto upcE = [](const char *data, const char *readBack) {
            return Symbol{QStringLiteral("UPC-E"), QString::fromLatin1(data),
                          ZXing::BarcodeFormat::UPCE, readBack};
        };
        QList<Symbol> fixed;
        for (const char *type : {"DataMatrix", "PDF417", "Aztec"}) {
            fixed += {text(type, "1"), text(type, "Größe € Łódź"),
                      text(type, "标签打印机标签打印机标签打印机标签打印机标签打印机标签打印机"),
                      text(type, "~Ovrinta label printer 0123456")};
        }
        for (const char *type : {"GS1 DataMatrix", "GS1-128"}) {
            fixed +=
                {gs1(type, "[10]A"), gs1(type, "[01]09506000134352[10]ABC12345"),
                 gs1(type, "[00]123456789012345675"), gs1(type, "[10]AB-12[21]x/y%z[91]()*+,")};
        }
        fixed += {itf("0000000000000", "00000000000000"), itf("1234567890123", "12345678901231"),
                  itf("15400141288763", "15400141288763")};
        fixed +=
            {upcE("000000", "00000000"), upcE("123456", "01234565"), upcE("1234567", "12345670"),
             upcE("02345673", "02345673"), upcE("199999", "01999990")};

        std::mt19937 random(20261218);
        for (const QString &typeName : kTradeSymbologies) {
            QList<Symbol> symbols;
            std::copy_if(fixed.begin(), fixed.end(), std::back_inserter(symbols),
                         [&](const Symbol &symbol) { return symbol.typeName == typeName; });
            QVERIFY2(!symbols.isEmpty(), qPrintable(typeName));
            symbols += randomSymbols(typeName, 50, random);
            symbols += rectangularCopies(symbols);
            while (!symbols.isEmpty()) {
                LabelModel model;
                const qsizetype placed = layOut(model, symbols);
                QVERIFY2(placed > 0, qPrintable(typeName + QLatin1Char(' ') + symbols[0].data));
                const QImage dots = print(model);
                QVERIFY(!dots.isNull());
                for (const PlacedElement &element : placeElements(model)) {
                    const Symbol &symbol = symbols[element.element.index];
                    const QString what = typeName + QStringLiteral(" “") + symbol.data +
                                         QStringLiteral("” ") + dataMatrixShapeName(symbol.shape);
                    const QImage grey = dotsUnder(dots, element);
                    const ZXing::Result result = read(grey, symbol.format);
                    QVERIFY2(result.isValid() && readBackOf(result, symbol) == symbol.readBack,
                             qPrintable(what + QStringLiteral(" read as ") +
                                        QString::fromStdString(readBackOf(result, symbol))));
                    // Text beyond ASCII travels as UTF-8 under its ECI.
                    const bool ascii = std::all_of(symbol.data.begin(), symbol.data.end(),
                                                   [](QChar c) { return c.unicode() < 0x80; });
                    const ZXing::ByteArray withEci = result.bytesECI();
                    const std::string eciBytes(withEci.begin(), withEci.end());
                    QVERIFY2(
                        ascii || symbol.gs1 ||
                            (result.hasECI() && eciBytes.find("\\000026") != std::string::npos),
                        qPrintable(what + QStringLiteral(" without UTF-8's ECI")));
                    QVERIFY2(runsAreWholeModules(runsOfRow(grey, grey.height() / 2)),
                             qPrintable(what + QStringLiteral(" across")));
                    const EncodedBarcode &encoded =
                        *barcodeRendering(symbol.typeName, symbol.data, symbol.shape)->symbol;
                    if (symbol.shape == DataMatrixShape::Rectangular) {
                        QVERIFY2(encoded.widthModules > encoded.heightModules,
                                 qPrintable(what + QStringLiteral(" not wider than high")));
                    } else if (symbol.format == ZXing::BarcodeFormat::DataMatrix ||
                               symbol.format == ZXing::BarcodeFormat::Aztec) {
                        QVERIFY2(encoded.widthModules == encoded.heightModules,
                                 qPrintable(what + QStringLiteral(" not square")));
                    }
                    if (typeName == QLatin1String("GS1-128")) {
                        QString line;
                        for (const SymbolText &part : encoded.text)
                            line += part.text;
                        QString shown = symbol.data;
                        shown.replace(QLatin1Char('['), QLatin1Char('('))
                            .replace(QLatin1Char(']'), QLatin1Char(')'));
                        QCOMPARE(line, shown);
                    }
                    if (typeName == QLatin1String("ITF-14")) {
                        // The bearer box: its top and bottom rows are dark
                        // from one end of the symbol to the other.
                        int top = 0;
                        while (top + 1 < grey.height() && !darkExtent(grey, top))
                            ++top;
                        QCOMPARE(runsOfRow(grey, top).size(), 1);
                        QCOMPARE(darkExtent(grey, top), darkExtent(grey, grey.height() / 2));
                    }
                    if (encoded.isGrid()) {
                        const QImage turned = grey.transformed(QTransform().rotate(90));
                        QVERIFY2(runsAreWholeModules(runsOfRow(turned, turned.height() / 2)),
                                 qPrintable(what + QStringLiteral(" down")));
                    }
                }
                symbols.remove(0, placed);
            }
        }
    }

    // Data these symbologies refuse prints nothing that a reader reads, in
    // any symbology; the toast says why.
    void refusedTradeAndLogisticsDataPrintsNothingReadable()
    {
        const QList<RefusedSymbolDatum> refused = refusedTradeSymbolData();
        for (qsizetype first = 0; first < refused.size(); first += 12) {
            LabelModel model;
            model.barcode.showBarcodeWidget = true;
            for (qsizetype i = first; i < std::min(first + 12, refused.size()); ++i) {
                BarcodeEntry entry;
                entry.barCode = refused[i].data;
                entry.barEncodingType = QString::fromLatin1(refused[i].type);
                entry.updateBarcodeWidth = 190;
                entry.updateBarcodeHeight = 130;
                const qsizetype place = i - first;
                entry.barCodeOffset = {10 + 220.0 * double(place % 4),
                                       10 + 200.0 * double(place / 4)};
                model.barcode.append(entry);
                QVERIFY2(barcodeRendering(entry.barEncodingType, entry.barCode)->error,
                         refused[i].type);
            }
            const QImage dots = print(model);
            QVERIFY(!dots.isNull());
            for (const PlacedElement &element : placeElements(model)) {
                const RefusedSymbolDatum &datum = refused[first + element.element.index];
                const ZXing::Result result =
                    read(dotsUnder(dots, element), ZXing::BarcodeFormat::None);
                QVERIFY2(!result.isValid(),
                         qPrintable(QString::fromLatin1(datum.type) + QStringLiteral(" “") +
                                    datum.data.left(40) + QStringLiteral("” read as ") +
                                    QString::fromStdString(result.text())));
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
            // Stacked and matrix symbols lie centred in their box: the box's
            // middle on row 100.
            const bool grid = barcodeRendering(symbol.typeName, symbol.data)->symbol->isGrid();
            entry.barCodeOffset = {97.5, grid ? 100.0 - (150.0 / 2 + 3) : 60.0};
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

    void everySymbologyReadsBackAtOneTwoAndThreeDotsPerModule_data()
    {
        QTest::addColumn<QString>("typeName");
        QTest::addColumn<int>("dotsPerModule");
        QTest::addColumn<DataMatrixShape>("shape");
        for (const QString &typeName : barcodeTypeNames())
            for (const int dots : {1, 2, 3})
                QTest::newRow(
                    qPrintable(QStringLiteral("%1, %2 per module").arg(typeName).arg(dots)))
                    << typeName << dots << DataMatrixShape::Square;
        for (const QString &typeName : barcodeTypeNames()) {
            if (!hasDataMatrixShape(symbologyForName(typeName)))
                continue;
            for (const int dots : {1, 2, 3})
                QTest::newRow(qPrintable(
                    QStringLiteral("%1 rectangular, %2 per module").arg(typeName).arg(dots)))
                    << typeName << dots << DataMatrixShape::Rectangular;
        }
    }

    // Every symbology in a box a quarter module larger than N whole dots per
    // module need, across and (for stacked and matrix symbols) down: it
    // prints with exactly N dots per module and reads back. A DataMatrix is
    // N dots per module across and down, square or wider than high as asked.
    void everySymbologyReadsBackAtOneTwoAndThreeDotsPerModule()
    {
        QFETCH(QString, typeName);
        QFETCH(int, dotsPerModule);
        QFETCH(DataMatrixShape, shape);
        std::mt19937 random(20261218);
        Symbol symbol = randomSymbols(typeName, 1, random).first();
        symbol.shape = shape;
        const auto rendering = barcodeRendering(typeName, symbol.data, shape);
        QVERIFY2(rendering->symbol, qPrintable(symbol.data));
        const EncodedBarcode &encoded = *rendering->symbol;
        const auto boxFor = [dotsPerModule](int modules) {
            return 20 + std::ceil(modules * (dotsPerModule + 0.25) / kDotsPerUnit);
        };
        LabelModel model;
        model.barcode.showBarcodeWidget = true;
        BarcodeEntry barcode;
        barcode.barCode = symbol.data;
        barcode.barEncodingType = typeName;
        barcode.barDataMatrixShape = shape;
        barcode.updateBarcodeWidth = boxFor(encoded.widthModules);
        barcode.updateBarcodeHeight = encoded.isGrid() ? boxFor(encoded.heightModules) : 110;
        barcode.barCodeOffset = {10, 10};
        model.barcode.append(barcode);
        const QImage dots = print(model);
        QVERIFY(!dots.isNull());
        const std::vector<PlacedElement> placed = placeElements(model);
        QCOMPARE(placed.size(), std::size_t(1));
        const QImage grey = dotsUnder(dots, placed.front());
        // Read as a scanner's optics see it: each dot three pixels wide (the
        // reader's matrix detector wants more than one pixel per module).
        const ZXing::Result result =
            read(grey.scaled(grey.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation),
                 symbol.format);
        QVERIFY2(result.isValid() && readBackOf(result, symbol) == symbol.readBack,
                 qPrintable(symbol.data + QStringLiteral(" read as ") +
                            QString::fromStdString(readBackOf(result, symbol))));
        // A row through the bars (below ITF-14's bearer) or the middle of a
        // module row; the bearer's own sides are left out.
        const int top = firstDarkRow(grey);
        const int row = encoded.isGrid()
                            ? top + dotsPerModule * encoded.heightModules / 2 + dotsPerModule / 2
                            : top + 5 + dotsPerModule * 2 * encoded.bearerModules;
        QList<int> runs = runsOfRow(grey, row);
        if (encoded.bearerModules > 0 && runs.size() > 2)
            runs = runs.mid(2, runs.size() - 4);
        QCOMPARE(moduleOf(runs), dotsPerModule);
        if (!encoded.isGrid())
            return;
        // Down as across: the symbol is N dots per module high.
        int bottom = top;
        int left = grey.width();
        int right = 0;
        for (int y = top; y < grey.height(); ++y) {
            if (const auto extent = darkExtent(grey, y)) {
                bottom = y;
                left = std::min(left, extent->first);
                right = std::max(right, extent->second);
            }
        }
        const int height = bottom + 1 - top;
        QCOMPARE(height, encoded.heightModules * dotsPerModule);
        if (!hasDataMatrixShape(symbologyForName(typeName)))
            return;
        // A DataMatrix's finder pattern marks its whole width.
        const int width = right - left;
        QCOMPARE(width, int(encoded.widthModules) * dotsPerModule);
        if (shape == DataMatrixShape::Square)
            QCOMPARE(width, height);
        else
            QVERIFY2(width > height, qPrintable(QStringLiteral("%1 × %2").arg(width).arg(height)));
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
