// SPDX-License-Identifier: Apache-2.0
// The run-length code of one run of equal dots: one byte for a single dot,
// otherwise a marker (0x80 + colour) and the length less one, in chunks of
// at most 256 dots.
#pragma once

#include <cstdint>

namespace zarvo {

// Most bytes the code of a run of `length` dots can take.
constexpr int64_t runCodeBound(int64_t length)
{
    return length <= 0 ? 0 : 2 * (length / 256) + 2;
}

// The exact length of the code of a run of `length` dots.
constexpr int64_t runCodeLength(int64_t length)
{
    if (length <= 0)
        return 0;
    const int64_t rest = length % 256;
    return 2 * (length / 256) + (rest == 0 ? 0 : rest == 1 ? 1 : 2);
}

// Writes the code at `out` and returns the end of what it wrote; it may
// touch one byte past that end, always within runCodeBound(length) bytes. A
// length of 0 or less writes nothing.
inline uint8_t *writeRun(uint8_t *out, int64_t length, uint8_t colour)
{
    const auto marker = static_cast<uint8_t>(0x80 + colour);
    // Runs shorter than a chunk are the common case: written without a
    // branch on their length.
    if (length > 0 && length < 256) [[likely]] {
        const bool single = length == 1;
        out[0] = single ? static_cast<uint8_t>(colour == 1) : marker;
        out[1] = static_cast<uint8_t>(length - 1);
        return out + (single ? 1 : 2);
    }
    while (length >= 256) {
        *out++ = marker;
        *out++ = 0xFF;
        length -= 256;
    }
    if (length == 1) {
        *out++ = colour == 1 ? 0x01 : 0x00;
    } else if (length >= 2) {
        *out++ = marker;
        *out++ = static_cast<uint8_t>(length - 1);
    }
    return out;
}

} // namespace zarvo
