// SPDX-License-Identifier: Apache-2.0
// The fixed parts of the printer's command stream: the header commands with
// the speed value and density byte, the row record marks and the trailer.
#pragma once

#include <array>
#include <cstdint>

#include "encoder/ByteBuffer.h"
#include "zarvo_mac.h"

namespace zarvo::stream {

constexpr std::size_t headerSize = 55;
constexpr std::array<uint8_t, 2> rowStart{0x23, 0x3C};            // "#<"
constexpr std::array<uint8_t, 2> rowEnd{0x23, 0x3E};              // "#>"
constexpr std::array<uint8_t, 4> trailer{0x40, 0x3E, 0x0D, 0x0A}; // "@>" CR LF

// The longest stream a job may take.
constexpr std::size_t maxJobBytes = ZARVO_MAX_JOB_BYTES;

// Head widths the stream is built for: from 1 dot to the widest real head.
constexpr bool isSupportedHeadWidth(int32_t headWidth)
{
    return headWidth >= 1 && headWidth <= ZARVO_MAX_HEAD_WIDTH;
}

// The fixed header of sendToCMD: speed 900, density byte 0x60.
constexpr uint16_t fixedSpeedValue = 0x0384;
constexpr uint8_t fixedDensityByte = 0x60;

// The header with every byte but the speed value and the density byte.
std::array<uint8_t, headerSize> header(uint16_t speedValue, uint8_t densityByte);

// The speed value for a head width and a speed level.
uint16_t speedValue(int32_t headWidth, int32_t speedLevel);

// density x 5 in binary-coded decimal; 1 gives 0x05 and 20 gives 0x99, the
// ends of what two decimal digits can say. Densities outside 1 to 20 count
// as the nearest end.
uint8_t densityByte(int32_t density);

} // namespace zarvo::stream
