// SPDX-License-Identifier: Apache-2.0
// The application's export, sendByteListWithSettings, with any raster, size,
// head width and settings, writing to an in-memory printer: no crash, and
// what it writes decodes to the thresholded raster, centred or cropped (no
// rows: the header and the trailer).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "FakeUsbStack.h"
#include "StreamDecoder.h"
#include "encoder/DotReduction.h"
#include "zarvo_mac.h"

namespace {

// Turns fuzzer bytes into a raster and settings, prints them through the export and judges the
// bytes that reach a fake printer. The printer is plugged in and selected once; `printer` shares
// its state, so each run must clear `received` before it prints. The stream is then decoded and
// compared dot by dot with a result worked out from the raster, and a mismatch traps.
std::shared_ptr<zarvo::fake::DeviceState> printer;

class Input {
  public:
    Input(const uint8_t *data, std::size_t size) : data_(data), size_(size) {}

    template <typename T> T take()
    {
        T value{};
        // When the data runs short, the bytes left fill the front of the value and the rest stays
        // zero; after the end each value is 0.
        const std::size_t n = std::min(sizeof value, size_);
        std::memcpy(&value, data_, n);
        data_ += n;
        size_ -= n;
        return value;
    }
    bool empty() const { return size_ == 0; }

  private:
    const uint8_t *data_;
    std::size_t size_;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    auto bus = std::make_shared<zarvo::fake::FakeBus>();
    zarvo::installUsbStack(std::make_unique<zarvo::fake::FakeUsbStack>(bus));
    printer = bus->plugIn({});
    // Positions refer to the latest listing, so the devices are listed before position 0 is
    // selected.
    USBDevices();
    setPrinter(0, 832);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    Input input(data, size);
    const auto shape = input.take<uint8_t>();
    // The low shape bits shift the ranges below zero: height runs from 0 to 23, or from -2 to 21
    // with bit 1 set.
    const int32_t height = input.take<uint8_t>() % 24 - (shape & 1 ? 2 : 0);
    const int32_t width = input.take<uint16_t>() % 1100 - (shape & 2 ? 3 : 0);
    const int32_t headWidth = input.take<uint16_t>() % 4200 - (shape & 4 ? 2 : 0);
    const auto level = input.take<int32_t>();
    const auto density = input.take<int32_t>();
    const auto contrast = (shape & 8) ? input.take<int32_t>() : input.take<uint8_t>();
    const bool anyValues = (shape & 16) != 0;
    const bool noRaster = (shape & 0xE0) == 0xE0;

    std::vector<int32_t> rgb(3 * static_cast<std::size_t>(std::max(height, 0)) *
                             static_cast<std::size_t>(std::max(width, 0)));
    // Pixels beyond the input are white; take would give 0, which is black.
    for (int32_t &value : rgb)
        value = input.empty() ? 255 : (anyValues ? input.take<int32_t>() : input.take<uint8_t>());

    // Set directly, since setPrinter would refuse the widths out of range that the export must
    // also face.
    maxWidth = headWidth;
    printer->received.clear();
    // An empty vector may have no data(): a raster without pixels still has
    // an address.
    int32_t noPixels = 0;
    const int32_t *raster = rgb.empty() ? &noPixels : rgb.data();
    sendByteListWithSettings(noRaster ? nullptr : raster, height, width, level, density, contrast);

    const bool printable = !noRaster && height >= 0 && width >= 0 && headWidth > 0 &&
                           headWidth <= ZARVO_MAX_HEAD_WIDTH;
    if (!printable) {
        // A refused job must not send even a header.
        if (!printer->received.empty())
            __builtin_trap();
        return 0;
    }
    std::vector<uint8_t> dots;
    zarvo::DecodedStream decoded;
    zarvo::DecodeError error;
    if (!zarvo::decodeStream(printer->received, decoded, error,
                             [&](std::span<const uint8_t> row) {
                                 dots.insert(dots.end(), row.begin(), row.end());
                             }) ||
        decoded.rowCount != height)
        __builtin_trap();
    // No rows: the header and the trailer alone.
    if (height == 0) {
        // 55 header bytes and 4 trailer bytes. Without rows the decoded width is 0, so this comes
        // before the width check.
        if (printer->received.size() != 59)
            __builtin_trap();
        return 0;
    }
    if (decoded.rowWidth != headWidth)
        __builtin_trap();

    const int32_t columns = std::min(width, headWidth);
    // A raster of 1000 on a head of 832 loses 84 columns on each side; one of 100 starts at dot
    // 366. An odd dot left over falls on the right.
    const int32_t first = width > headWidth ? (width - headWidth) / 2 : 0;
    const int32_t left = (headWidth - columns) / 2;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < headWidth; ++x) {
            const int32_t column = x - left + first;
            uint8_t expected = 0;
            // Outside this range `column` may lie outside the raster, so the pixel is looked up
            // only within it; margins stay white.
            if (x >= left && x < left + columns) {
                const int32_t *pixel = &rgb[3 * (static_cast<std::size_t>(y) * width + column)];
                expected = zarvo::greyValue(pixel[0], pixel[1], pixel[2]) < contrast ? 1 : 0;
            }
            if (dots[static_cast<std::size_t>(y) * headWidth + x] != expected)
                __builtin_trap();
        }
    return 0;
}
