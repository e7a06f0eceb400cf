// SPDX-License-Identifier: Apache-2.0
// Reads a printer command stream back: checks the header commands, every row
// record and run code and the trailer, and hands out each row's dots. It
// spells the format out on its own, so that it can check the encoder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace zarvo {

struct DecodedStream {
    uint16_t speedValue = 0;
    uint8_t densityByte = 0;
    int64_t rowCount = 0;
    int64_t rowWidth = 0; // dots per row, margins included
};

struct DecodeError {
    std::size_t offset = 0;
    std::string message;
};

// Rows wider than this are taken for a damaged stream.
constexpr int64_t maxDecodedRowWidth = 65535;

// Receives the dots (1 black, 0 white) of each row, top row first.
using RowSink = std::function<void(std::span<const uint8_t> dots)>;

// True when the stream is well-formed; else `error` tells where and why.
bool decodeStream(std::span<const uint8_t> stream, DecodedStream &decoded, DecodeError &error,
                  const RowSink &sink = {});

} // namespace zarvo
