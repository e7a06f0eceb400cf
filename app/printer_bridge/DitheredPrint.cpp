// SPDX-License-Identifier: Apache-2.0
#include "printer_bridge/DitheredPrint.h"

#include "printer_bridge/Dithering.h"
#include "printer_bridge/PrintGeometry.h"
#include "printer_bridge/PrinterSdkProvider.h"

QFuture<void> printDitheredToSdk(const QByteArray &imageBytes, qint64 widthMm, qint64 heightMm)
{
    const int widthDots = static_cast<int>(print_geometry::pageWidth({widthMm}).value);
    const int heightDots = static_cast<int>(print_geometry::pageHeight({heightMm}).value);
    PrinterSdkProvider resizer;
    // Sync: the diffusion runs on the worker that resized the page, so jobs
    // stay in order.
    return PrinterSdkProvider::printPixels(
        resizer.resizeDataToPixels(imageBytes, widthDots, heightDots)
            .then(QtFuture::Launch::Sync,
                  [widthDots, heightDots](PixelList pixels) {
                      ditherToBlackAndWhite(pixels, widthDots, heightDots);
                      return pixels;
                  }),
        heightDots, widthDots);
}
