// SPDX-License-Identifier: Apache-2.0
#include "elements/barcode/BarcodeRendering.h"

#include <QCache>

namespace {

std::optional<EncodedBarcode> encodeChecked(BarcodeSymbology symbology, const QString &data,
                                            DataMatrixShape shape,
                                            std::optional<BarcodeDataError> &error)
{
    const CheckedBarcodeData checked = checkBarcodeData(symbology, data);
    if (checked.error) {
        error = checked.error;
        return std::nullopt;
    }
    BarcodeEncoding encoding = encodeBarcode(symbology, checked.encoderInput, shape);
    if (!encoding.symbol) {
        BarcodeDataError refused;
        refused.symbology = symbology;
        refused.problem = BarcodeDataProblem::Refused;
        refused.encoderMessage = encoding.errorMessage;
        error = refused;
    }
    return std::move(encoding.symbol);
}

// A Codabar symbol needs start and stop characters and gets A and B when
// none were typed; its line shows the data as typed all the same.
void showAsTyped(EncodedBarcode &symbol, const QString &data)
{
    if (symbol.text.isEmpty())
        return;
    SymbolText line = symbol.text.first();
    line.text = data;
    symbol.text = {line};
}

std::shared_ptr<const BarcodeRendering> render(BarcodeSymbology symbology, const QString &data,
                                               DataMatrixShape shape)
{
    auto rendering = std::make_shared<BarcodeRendering>();
    rendering->symbol = encodeChecked(symbology, data, shape, rendering->error);
    if (rendering->symbol && symbology == BarcodeSymbology::Codabar)
        showAsTyped(*rendering->symbol, data);
    if (rendering->error) {
        std::optional<BarcodeDataError> ignored;
        rendering->fallback = encodeChecked(BarcodeSymbology::Code128, data, shape, ignored);
    }
    return rendering;
}

} // namespace

std::shared_ptr<const BarcodeRendering> barcodeRendering(const QString &typeName,
                                                         const QString &data, DataMatrixShape shape)
{
    using Cached = std::shared_ptr<const BarcodeRendering>;
    // The canvas repaints on every pan update; most barcodes have not changed.
    thread_local QCache<QString, Cached> cache(500);

    const BarcodeSymbology symbology = symbologyForName(typeName);
    // Only the symbologies with a shape are told apart by it.
    if (!hasDataMatrixShape(symbology))
        shape = DataMatrixShape::Square;
    const QString key = QString::number(int(symbology)) + QLatin1Char('|') +
                        QString::number(int(shape)) + QLatin1Char('|') + data;
    if (const Cached *cached = cache.object(key))
        return *cached;
    Cached created = render(symbology, data, shape);
    cache.insert(key, new Cached(created));
    return created;
}
