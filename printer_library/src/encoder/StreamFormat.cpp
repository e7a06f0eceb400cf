// SPDX-License-Identifier: Apache-2.0
#include "encoder/StreamFormat.h"

#include <algorithm>

namespace zarvo::stream {

// Builds the variable parts of the command stream: the 55-byte header, the speed value chosen from
// head width and level, and the density byte. The functions share no state. Results of the other
// two functions fit straight into the header's parameters, the speed going in high byte first
// (0x0384 becomes 03 84).
std::array<uint8_t, headerSize> header(uint16_t speed, uint8_t density)
{
    return {
        0x40,
        0x53,
        0x4D,
        0x53, // @SMS: speed
        static_cast<uint8_t>(speed >> 8),
        static_cast<uint8_t>(speed & 0xFF),
        0x0D,
        0x0A,
        0x40,
        0x53,
        0x7E,
        0x7E, // @S~~: density
        density,
        0x40,
        0x53,
        0x47,
        0x53,
        0x02,
        0x0D,
        0x0A, // @SGS
        0x40,
        0x53,
        0x54,
        0x50, // @STP
        0x5A,
        0x0A,
        0x14,
        0x14,
        0x14,
        0x14,
        0x14,
        0x14,
        0x5A,
        0x64,
        0x50,
        0x50,
        0x50,
        0x50,
        0x50,
        0x50,
        0x0D,
        0x0A,
        0x40,
        0x53,
        0x50,
        0x50,
        0x00, // @SPP
        0x40,
        0x3C, // @<: raster start
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
    };
}

// Only widths 832 and 640 have a table of their own; other widths get 0x0271 whatever the level.
// Levels not listed take the table's default, so level 2 gives 0x0384 at 832 but 0x02D5 at 640.
uint16_t speedValue(int32_t headWidth, int32_t speedLevel)
{
    if (headWidth == 832) {
        switch (speedLevel) {
        case 5:
            return 0x04B0;
        case 6:
            return 0x05DC;
        default:
            return 0x0384;
        }
    }
    if (headWidth == 640) {
        switch (speedLevel) {
        case 2:
            return 0x02D5;
        case 3:
            return 0x0339;
        case 4:
            return 0x03E8;
        case 5:
            return 0x04B0;
        case 6:
            return 0x05DC;
        default:
            return 0x0271;
        }
    }
    return 0x0271;
}

uint8_t densityByte(int32_t density)
{
    // Clamping before multiplying keeps extreme densities from overflowing.
    const int32_t value = std::clamp(density, 1, 20) * 5;
    // 20 x 5 is 100, which needs three digits, hence the cap. Density 12 gives 60, packed as 0x60.
    const int32_t digits = std::min(value, 99);
    return static_cast<uint8_t>((digits / 10) << 4 | (digits % 10));
}

} // namespace zarvo::stream
