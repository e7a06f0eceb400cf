// SPDX-License-Identifier: Apache-2.0
#include "printer_bridge/GreyPage.h"

#include "printer_bridge/LibraryGrey.h"

#include <stdexcept>

namespace grey_page {

namespace {

// For each grey the first of the eight triples of grey and grey + 1 that
// the library reads as that grey; one exists for every value.
std::array<std::array<int32_t, 3>, 256> makeTable()
{
    std::array<std::array<int32_t, 3>, 256> table{};
    for (int grey = 0; grey < 256; ++grey) {
        bool found = false;
        // Bits 0, 1 and 2 add one to red, green and blue. Counting from 0 tries equal channels
        // first, and the cap at 255 keeps every channel in range.
        for (int bits = 0; bits < 8 && !found; ++bits) {
            const std::array<int32_t, 3> rgb{std::min(grey + (bits & 1), 255),
                                             std::min(grey + ((bits >> 1) & 1), 255),
                                             std::min(grey + ((bits >> 2) & 1), 255)};
            if (libraryGrey(rgb[0], rgb[1], rgb[2]) == grey) {
                table[size_t(grey)] = rgb;
                found = true;
            }
        }
        if (!found)
            throw std::logic_error("no colour gives the grey " + std::to_string(grey));
    }
    return table;
}

} // namespace

const std::array<int32_t, 3> &libraryRgb(uint8_t grey)
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. If makeTable throws, the next call tries again.
    static const std::array<std::array<int32_t, 3>, 256> table = makeTable();
    return table[grey];
}

void fillLibraryRaster(const QImage &page, int32_t *rgb)
{
    // The loop below reads one byte per dot, which holds only for this format.
    if (page.format() != QImage::Format_Grayscale8)
        throw std::invalid_argument("The page is not 8-bit grey");
    for (int y = 0; y < page.height(); ++y) {
        // Fetched for every row because QImage may pad its lines, while the output runs on without
        // gaps.
        const uchar *line = page.constScanLine(y);
        for (int x = 0; x < page.width(); ++x) {
            const std::array<int32_t, 3> &value = libraryRgb(line[x]);
            *rgb++ = value[0];
            *rgb++ = value[1];
            *rgb++ = value[2];
        }
    }
}

} // namespace grey_page
