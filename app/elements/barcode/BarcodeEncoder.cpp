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

int zintSymbology(BarcodeSymbology symbology)
{
    switch (symbology) {
    case BarcodeSymbology::UpcA:
        return BARCODE_UPCA_CHK;
    // The EAN type tells EAN-8 from EAN-13 by the length, which the check
    // has fixed; the input carries its check digit.
    case BarcodeSymbology::Ean8:
    case BarcodeSymbology::Ean13:
        return BARCODE_EANX_CHK;
    case BarcodeSymbology::Code93:
        return BARCODE_CODE93;
    case BarcodeSymbology::Code39:
        return BARCODE_CODE39;
    case BarcodeSymbology::Codabar:
        return BARCODE_CODABAR;
    case BarcodeSymbology::Code128:
        break;
    }
    return BARCODE_CODE128;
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

EncodedBarcode geometryOf(const zint_symbol &symbol)
{
    const zint_vector &vector = *symbol.vector;
    // With a scale of one half the vector output puts one module in one of
    // its units, so its bars are taken as they are. (The symbol's width in
    // modules is no measure: for Codabar it counts a space after the last bar.)
    float mainHeight = 0;
    for (const zint_vector_rect *rect = vector.rectangles; rect; rect = rect->next)
        mainHeight = mainHeight == 0 ? rect->height : std::min(mainHeight, rect->height);

    EncodedBarcode encoded;
    encoded.widthModules = vector.width;
    for (const zint_vector_rect *rect = vector.rectangles; rect; rect = rect->next) {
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

BarcodeEncoding encodeBarcode(BarcodeSymbology symbology, const QString &input)
{
    const QByteArray bytes = input.toUtf8();
    // A length of 0 would make the library read up to a NUL byte.
    if (bytes.isEmpty())
        return {std::nullopt, QStringLiteral("No data to encode")};
    SymbolHandle symbol(ZBarcode_Create());
    if (!symbol)
        return {std::nullopt, QStringLiteral("Out of memory")};
    symbol->symbology = zintSymbology(symbology);
    symbol->input_mode = UNICODE_MODE;
    symbol->scale = kOneUnitPerModule;
    const int result = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char *>(bytes.constData()), int(bytes.size()),
        0);
    if (result >= ZINT_ERROR || !symbol->vector)
        return {std::nullopt, QString::fromUtf8(symbol->errtxt)};
    return {geometryOf(*symbol), {}};
}
