// SPDX-License-Identifier: Apache-2.0
#include "elements/barcode/BarcodeEncoder.h"

#include <zint.h>

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol *symbol) const { ZBarcode_Delete(symbol); }
};
using SymbolHandle = std::unique_ptr<zint_symbol, SymbolDeleter>;

// The vector output's module is twice the scale.
constexpr float kOneUnitPerModule = 0.5F;
// Extended Channel Interpretation 26: UTF-8.
constexpr int kUtf8Eci = 26;

// How the library is asked for a symbology's symbol.
struct ZintSettings {
    int symbology = BARCODE_CODE128;
    int inputMode = UNICODE_MODE;
    int option3 = 0;
    // GS1 data that breaks the rules of its application identifiers (a check
    // digit, a date) is only a warning unless warnings fail.
    int warnLevel = WARN_DEFAULT;
    // Text beyond ASCII is carried as UTF-8 under its ECI.
    bool utf8ThroughEci = false;
};

ZintSettings zintSettings(BarcodeSymbology symbology)
{
    switch (symbology) {
    case BarcodeSymbology::UpcA:
        return {BARCODE_UPCA_CHK};
    // The EAN type tells EAN-8 from EAN-13 by the length, which the check
    // has fixed; the input carries its check digit.
    case BarcodeSymbology::Ean8:
    case BarcodeSymbology::Ean13:
        return {BARCODE_EANX_CHK};
    case BarcodeSymbology::Code93:
        return {BARCODE_CODE93};
    case BarcodeSymbology::Code39:
        return {BARCODE_CODE39};
    case BarcodeSymbology::Codabar:
        return {BARCODE_CODABAR};
    case BarcodeSymbology::DataMatrix:
        return {BARCODE_DATAMATRIX, UNICODE_MODE, DM_SQUARE, WARN_DEFAULT, true};
    case BarcodeSymbology::Gs1DataMatrix:
        return {BARCODE_DATAMATRIX, GS1_MODE, DM_SQUARE, WARN_FAIL_ALL};
    case BarcodeSymbology::Gs1_128:
        return {BARCODE_GS1_128, GS1_MODE, 0, WARN_FAIL_ALL};
    case BarcodeSymbology::Pdf417:
        return {BARCODE_PDF417, UNICODE_MODE, 0, WARN_DEFAULT, true};
    case BarcodeSymbology::Aztec:
        return {BARCODE_AZTEC, UNICODE_MODE, 0, WARN_DEFAULT, true};
    // The library draws the bearer bars as a box and adds the check digit.
    case BarcodeSymbology::Itf14:
        return {BARCODE_ITF14};
    // Seven digits, or eight whose check digit the library checks.
    case BarcodeSymbology::UpcE:
        return {BARCODE_UPCE};
    case BarcodeSymbology::Code128:
        break;
    }
    return {BARCODE_CODE128};
}

// The library's numbers of the rectangular DataMatrix sizes, in order of
// how much they hold: 8×18 to 16×48, then the extended rectangles (DMRE)
// that hold more than 16×48.
constexpr int kRectangularSizes[] = {25, 26, 27, 28, 29, 30, 41, 39, 36,
                                     38, 46, 43, 44, 42, 47, 45, 48};

bool isAscii(const QByteArray &bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

SymbolText::Anchor anchorOf(int halign)
{
    switch (halign) {
    case 1:
        return SymbolText::Anchor::Start;
    case 2:
        return SymbolText::Anchor::End;
    default:
        return SymbolText::Anchor::Centre;
    }
}

// A stacked or matrix symbol: the vector output's rectangles are whole
// modules (a PDF417 row is several high).
EncodedBarcode gridOf(const zint_vector &vector)
{
    EncodedBarcode encoded;
    encoded.widthModules = double(std::lround(vector.width));
    encoded.heightModules = int(std::lround(vector.height));
    for (const zint_vector_rect *rect = vector.rectangles; rect; rect = rect->next) {
        encoded.cells.append({int(std::lround(rect->x)), int(std::lround(rect->y)),
                              std::max(1, int(std::lround(rect->width))),
                              std::max(1, int(std::lround(rect->height)))});
    }
    return encoded;
}

// The bearer box of ITF-14 is drawn apart from the bars: only the rectangles
// inside it are bars.
bool isInsideBox(const zint_vector_rect &rect, const zint_vector &vector, int box)
{
    return rect.y > 0 && rect.x >= float(box) && rect.x + rect.width <= vector.width - float(box);
}

EncodedBarcode geometryOf(const zint_symbol &symbol)
{
    const zint_vector &vector = *symbol.vector;
    if (symbol.rows > 1 || ZBarcode_Cap(symbol.symbology, ZINT_CAP_FIXED_RATIO) != 0)
        return gridOf(vector);
    const int box = (symbol.output_options & BARCODE_BOX) != 0 ? symbol.border_width : 0;
    const auto isBar = [&](const zint_vector_rect *rect) {
        return box == 0 || isInsideBox(*rect, vector, box);
    };
    // With a scale of one half the vector output puts one module in one of
    // its units, so its bars are taken as they are. (The symbol's width in
    // modules is no measure: for Codabar it counts a space after the last bar.)
    float mainHeight = 0;
    for (const zint_vector_rect *rect = vector.rectangles; rect; rect = rect->next) {
        if (isBar(rect))
            mainHeight = mainHeight == 0 ? rect->height : std::min(mainHeight, rect->height);
    }

    EncodedBarcode encoded;
    encoded.widthModules = vector.width;
    encoded.bearerModules = box;
    for (const zint_vector_rect *rect = vector.rectangles; rect; rect = rect->next) {
        if (!isBar(rect))
            continue;
        encoded.bars.append({int(std::lround(rect->x)), std::max(1, int(std::lround(rect->width))),
                             rect->height - mainHeight});
    }
    float mainSize = 0;
    for (const zint_vector_string *string = vector.strings; string; string = string->next)
        mainSize = std::max(mainSize, string->fsize);
    for (const zint_vector_string *string = vector.strings; string; string = string->next) {
        encoded.text.append(
            {QString::fromUtf8(reinterpret_cast<const char *>(string->text), string->length),
             string->x, anchorOf(string->halign), mainSize > 0 ? string->fsize / mainSize : 1.0});
    }
    return encoded;
}

} // namespace

namespace {

// One attempt at the symbol; `size` is the library's size number, 0 for the
// smallest square.
BarcodeEncoding encodeSized(BarcodeSymbology symbology, const QByteArray &bytes, int size,
                            int &result)
{
    SymbolHandle symbol(ZBarcode_Create());
    if (!symbol)
        return {std::nullopt, QStringLiteral("Out of memory")};
    const ZintSettings settings = zintSettings(symbology);
    symbol->symbology = settings.symbology;
    symbol->input_mode = settings.inputMode;
    symbol->option_2 = size;
    // A size of its own leaves no choice to make among the library's sizes.
    symbol->option_3 = size == 0 ? settings.option3 : 0;
    symbol->warn_level = settings.warnLevel;
    if (settings.utf8ThroughEci && !isAscii(bytes))
        symbol->eci = kUtf8Eci;
    symbol->scale = kOneUnitPerModule;
    result = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char *>(bytes.constData()), int(bytes.size()),
        0);
    if (result >= ZINT_ERROR || !symbol->vector)
        return {std::nullopt, QString::fromUtf8(symbol->errtxt)};
    return {geometryOf(*symbol), {}};
}

} // namespace

BarcodeEncoding encodeBarcode(BarcodeSymbology symbology, const QString &input,
                              DataMatrixShape shape)
{
    const QByteArray bytes = input.toUtf8();
    // A length of 0 would make the library read up to a NUL byte.
    if (bytes.isEmpty())
        return {std::nullopt, QStringLiteral("No data to encode")};
    int result = 0;
    if (shape == DataMatrixShape::Square || !hasDataMatrixShape(symbology))
        return encodeSized(symbology, bytes, 0, result);
    // The library picks the smallest size by itself only among squares, or
    // among squares and rectangles together.
    BarcodeEncoding encoding;
    for (const int size : kRectangularSizes) {
        encoding = encodeSized(symbology, bytes, size, result);
        if (result != ZINT_ERROR_TOO_LONG)
            break;
    }
    return encoding;
}
