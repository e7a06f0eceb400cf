#include "printer_bridge/DitheredPrint.h"

#include "printer_bridge/Dithering.h"
#include "printer_bridge/PrinterSdkProvider.h"
#include "printer_bridge/TextFieldController.h"

#include <QCoreApplication>

#include <algorithm>

QFuture<void> printDitheredToSdk(const QByteArray &imageBytes, qint64 widthMm, qint64 heightMm)
{
    const int widthDots = int(std::min<qint64>(widthMm * kDotsPerMm, kMaxWidthDots));
    const int heightDots = int(std::min<qint64>(heightMm * kDotsPerMm, kMaxHeightDots));
    PrinterSdkProvider resizer;
    // Sync: the diffusion runs on the worker that resized the page, so jobs
    // stay in order; the library is then called on the application's thread.
    return resizer.resizeDataToPixels(imageBytes, widthDots, heightDots)
        .then(QtFuture::Launch::Sync,
              [widthDots, heightDots](PixelList pixels) {
                  ditherToBlackAndWhite(pixels, widthDots, heightDots);
                  return pixels;
              })
        .then(QCoreApplication::instance(), [widthDots, heightDots](const PixelList &pixels) {
            const qint64 copies = copiesFromText(PrinterSdkProvider::copiesController().text());
            for (qint64 copy = 0; copy < copies; ++copy)
                PrinterSdkProvider::sendByteListToPrinter(pixels, heightDots, widthDots);
        });
}
