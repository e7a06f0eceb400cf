// SPDX-License-Identifier: Apache-2.0
// Any bytes given to the decoder: no crash, and a stream it accepts
// re-encodes to the same dots (rows wider than any head are refused).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "StreamDecoder.h"
#include "encoder/StreamEncoder.h"
#include "zarvo_mac.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    std::vector<uint8_t> dots;
    zarvo::DecodedStream decoded;
    zarvo::DecodeError error;
    const bool ok =
        zarvo::decodeStream({data, size}, decoded, error, [&](std::span<const uint8_t> row) {
            dots.insert(dots.end(), row.begin(), row.end());
        });
    if (!ok) {
        if (error.offset > size)
            __builtin_trap();
        return 0;
    }
    if (static_cast<int64_t>(dots.size()) != decoded.rowCount * decoded.rowWidth)
        __builtin_trap();
    if (decoded.rowWidth == 0)
        return 0;

    const std::vector<int32_t> values(dots.begin(), dots.end());
    const auto height = static_cast<int32_t>(decoded.rowCount);
    const auto width = static_cast<int32_t>(decoded.rowWidth);
    zarvo::ByteBuffer again;
    const int32_t encoded = zarvo::encodeDots(again, values, height, width,
                                              {decoded.speedValue, decoded.densityByte}, width);
    // Rows wider than any head decode, but are not encoded again.
    if (width > ZARVO_MAX_HEAD_WIDTH) {
        if (encoded != ZARVO_BAD_HEAD_WIDTH || again.size() != 0)
            __builtin_trap();
        return 0;
    }
    if (encoded != ZARVO_OK)
        __builtin_trap();
    std::vector<uint8_t> dotsAgain;
    zarvo::DecodedStream decodedAgain;
    if (!zarvo::decodeStream({again.data(), again.size()}, decodedAgain, error,
                             [&](std::span<const uint8_t> row) {
                                 dotsAgain.insert(dotsAgain.end(), row.begin(), row.end());
                             }) ||
        dotsAgain != dots || decodedAgain.speedValue != decoded.speedValue ||
        decodedAgain.densityByte != decoded.densityByte)
        __builtin_trap();
    return 0;
}
