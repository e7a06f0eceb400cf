// SPDX-License-Identifier: Apache-2.0
#include "elements/qrcode/QrSymbol.h"

#include <qrencode.h>

#include <QCache>

#include <algorithm>

namespace {

// Turns text into a grid of QR modules with libqrencode and remembers the results. qrSymbolFor
// looks in its cache first; on a miss, encode copies the library's modules into a QrSymbol, and
// this deleter frees the library's object.
struct QrCodeDeleter {
    void operator()(QRcode *code) const { QRcode_free(code); }
};
using QrCodeHandle = std::unique_ptr<QRcode, QrCodeDeleter>;

QRecLevel libraryLevel(QrErrorLevel level)
{
    switch (level) {
    case QrErrorLevel::M:
        return QR_ECLEVEL_M;
    case QrErrorLevel::Q:
        return QR_ECLEVEL_Q;
    case QrErrorLevel::H:
        return QR_ECLEVEL_H;
    case QrErrorLevel::L:
        break;
    }
    return QR_ECLEVEL_L;
}

std::shared_ptr<const QrSymbol> encode(const QByteArray &bytes, QrErrorLevel level)
{
    // This limit is the one for level L. Data within it can still be too long for a higher level,
    // in which case the library returns null below.
    if (bytes.isEmpty() || bytes.size() > kQrMaximumBytes)
        return nullptr;
    // The QByteArray's own data ends in a NUL byte, as the library wants.
    const QrCodeHandle code(QRcode_encodeData(
        int(bytes.size()), reinterpret_cast<const unsigned char *>(bytes.constData()), 0,
        libraryLevel(level)));
    if (!code)
        return nullptr;
    auto symbol = std::make_shared<QrSymbol>();
    symbol->version = code->version;
    symbol->width = code->width;
    const std::size_t modules = std::size_t(code->width) * std::size_t(code->width);
    symbol->dark.resize(modules);
    // In libqrencode's output, bit 0 of each byte is the colour; the other bits describe the
    // module's role and are masked off.
    for (std::size_t i = 0; i < modules; ++i)
        symbol->dark[i] = (code->data[i] & 1) != 0;
    return symbol;
}

} // namespace

std::shared_ptr<const QrSymbol> qrSymbolFor(const QString &data, QrErrorLevel level)
{
    using Cached = std::shared_ptr<const QrSymbol>;
    // One cache per thread, so no lock is needed. The shared pointers keep a symbol alive for its
    // users after the cache drops it.
    thread_local QCache<QString, Cached> cache(200);
    const QString key = qrErrorLevelName(level) + QLatin1Char('|') + data;
    if (const Cached *cached = cache.object(key))
        return *cached;
    Cached created = encode(data.toUtf8(), level);
    // A null result is stored too, so data that failed is not encoded again while cached. The cost
    // grows with length: 2500 characters cost 2 of the 200, short texts 1. QCache owns the
    // inserted object and may delete it at once, so the local copy is returned.
    cache.insert(key, new Cached(created), std::max<qsizetype>(1, data.size() / 1000));
    return created;
}
