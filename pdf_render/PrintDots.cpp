// SPDX-License-Identifier: Apache-2.0
#include "PrintDots.h"

#include "printer_bridge/LibraryGrey.h"

#include <algorithm>
#include <vector>

namespace {

// Eight pixels all with nothing drawn or all white.
bool isBlank(const QRgb *eight)
{
    QRgb any = 0;
    QRgb all = 0xffffffffu;
    for (int i = 0; i < 8; ++i) {
        any |= eight[i];
        all &= eight[i];
    }
    return any == 0 || all == 0xffffffffu;
}

} // namespace

QImage darkestGreyDots(const QImage &rendered, const QPoint &at, const QSize &canvas, int factor)
{
    QImage dots(canvas / factor, QImage::Format_Grayscale8);
    if (dots.isNull() || rendered.format() != QImage::Format_ARGB32_Premultiplied)
        return {};
    const int width = dots.width();
    // The darkest of each channel so far in the row of blocks, over white.
    const auto columnsOfDots = static_cast<size_t>(width);
    std::vector<int> red(columnsOfDots), green(columnsOfDots), blue(columnsOfDots);
    // The rendered columns that fall on dots: not beyond the canvas.
    const int columns = std::max(0, std::min(rendered.width(), width * factor - at.x()));
    for (int y = 0; y < dots.height(); ++y) {
        std::fill(red.begin(), red.end(), 255);
        std::fill(green.begin(), green.end(), 255);
        std::fill(blue.begin(), blue.end(), 255);
        for (int dy = 0; dy < factor; ++dy) {
            const int row = y * factor + dy - at.y();
            if (row < 0 || row >= rendered.height())
                continue; // white
            const auto *in = reinterpret_cast<const QRgb *>(rendered.constScanLine(row));
            // The dot of the first column and how far into it that column
            // lies; stepped along instead of divided for every pixel.
            auto x = size_t(at.x() / factor);
            int within = at.x() % factor;
            for (int column = 0; column < columns; ++column) {
                // Runs of eight such pixels are passed over whole.
                while (column + 8 <= columns && isBlank(in + column)) {
                    column += 8;
                    x += size_t((within + 8) / factor);
                    within = (within + 8) % factor;
                }
                if (column == columns)
                    break;
                const QRgb p = in[column];
                // Nothing drawn and white leave a dot as it is: most of a page.
                if (p != 0 && p != 0xffffffffu) {
                    const int clear = 255 - qAlpha(p); // premultiplied over white
                    red[x] = std::min(red[x], qRed(p) + clear);
                    green[x] = std::min(green[x], qGreen(p) + clear);
                    blue[x] = std::min(blue[x], qBlue(p) + clear);
                }
                if (++within == factor) {
                    within = 0;
                    ++x;
                }
            }
        }
        uchar *out = dots.scanLine(y);
        for (int x = 0; x < width; ++x)
            out[x] = uchar(libraryGrey(red[size_t(x)], green[size_t(x)], blue[size_t(x)]));
    }
    return dots;
}
