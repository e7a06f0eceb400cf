// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>

// What the PDF render helper and its client say to each other over the
// helper's standard input and output, in the machine's own byte order (both
// ends run on the same machine).
//
// The client first sends the document: its length (int64) and its bytes.
// The helper answers OpenAnswer, then, when the document opened, the size in
// points (two doubles) of each of its first OpenAnswer::sizes pages.
// Then, any number of times, the client sends a RenderRequest and the helper
// answers a RenderAnswer; when rendered, width × height × 4 bytes of
// premultiplied ARGB follow, line after line, or, for a request in dots,
// width × height bytes of grey, one per dot. The helper ends when its input
// closes.
namespace pdf_render {

// Memory the helper may take, in MiB, when the environment does not say
// otherwise through kMemoryVariable.
inline constexpr std::int64_t kDefaultMemoryMiB = 2048;
inline constexpr const char *kMemoryVariable = "OVRINTA_PDF_RENDER_MEMORY_MB";
// Processor seconds a helper may use in all.
inline constexpr int kCpuSeconds = 300;
// Page sizes sent at most.
inline constexpr std::int32_t kMaxSizes = 100;
// No side of a page picture is longer.
inline constexpr std::int32_t kMaxSide = 16384;

enum class OpenStatus : std::int32_t { Ready = 0, Password = 1, Damaged = 2 };

struct OpenAnswer {
    OpenStatus status = OpenStatus::Damaged;
    std::int32_t pageCount = 0;
    std::int32_t sizes = 0;
};

struct RenderRequest {
    std::int32_t index = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t aliased = 0; // paths drawn unsmoothed
    // In dots when above 0: the page drawn at its place (x, y) in a white
    // canvas of canvasWidth × canvasHeight pixels, and each block of
    // dotPixels × dotPixels pixels answered as one dot, the printer
    // library's grey (printer_bridge/LibraryGrey.h) of the darkest value of
    // each channel within it.
    std::int32_t dotPixels = 0;
    std::int32_t canvasWidth = 0;
    std::int32_t canvasHeight = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct RenderAnswer {
    std::int32_t rendered = 0; // 0: the page gave no picture
    std::int32_t width = 0;
    std::int32_t height = 0;
};

} // namespace pdf_render
