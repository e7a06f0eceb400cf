// zarvo-decode: checks a printer command stream (a job file of the virtual
// printer, or a capture) and prints its header values and size; with --png
// it also draws the dots, 1 as black.
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "StreamDecoder.h"

namespace {

// Pictures larger than this are refused rather than drawn.
constexpr int64_t maxPictureDots = int64_t{1} << 28;

int usage()
{
    std::fputs("usage: zarvo-decode STREAM [--png PICTURE.png]\n", stderr);
    return 2;
}

bool readFile(const char *path, std::vector<uint8_t> &bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

bool writePng(const char *path, const zarvo::DecodedStream &decoded,
              const std::vector<uint8_t> &grey)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(decoded.rowWidth);
    image.height = static_cast<png_uint_32>(decoded.rowCount);
    image.format = PNG_FORMAT_GRAY;
    if (png_image_write_to_file(&image, path, 0, grey.data(), 0, nullptr) == 0) {
        std::fprintf(stderr, "zarvo-decode: cannot write %s: %s\n", path, image.message);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const char *streamPath = nullptr;
    const char *pngPath = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--png") == 0 && i + 1 < argc)
            pngPath = argv[++i];
        else if (streamPath == nullptr && argv[i][0] != '-')
            streamPath = argv[i];
        else
            return usage();
    }
    if (streamPath == nullptr)
        return usage();

    std::vector<uint8_t> stream;
    if (!readFile(streamPath, stream)) {
        std::fprintf(stderr, "zarvo-decode: cannot read %s: %s\n", streamPath,
                     std::strerror(errno));
        return 1;
    }
    zarvo::DecodedStream decoded;
    zarvo::DecodeError error;
    if (!zarvo::decodeStream(stream, decoded, error)) {
        std::fprintf(stderr, "zarvo-decode: %s: offset %zu: %s\n", streamPath, error.offset,
                     error.message.c_str());
        return 1;
    }
    std::printf("speed value: 0x%04X (%u)\n", decoded.speedValue, decoded.speedValue);
    std::printf("density byte: 0x%02X\n", decoded.densityByte);
    std::printf("rows: %lld\n", static_cast<long long>(decoded.rowCount));
    std::printf("row width: %lld\n", static_cast<long long>(decoded.rowWidth));
    if (pngPath == nullptr)
        return 0;

    if (decoded.rowCount == 0 || decoded.rowWidth == 0 ||
        decoded.rowCount * decoded.rowWidth > maxPictureDots) {
        std::fprintf(stderr, "zarvo-decode: a picture of %lld x %lld dots cannot be drawn\n",
                     static_cast<long long>(decoded.rowWidth),
                     static_cast<long long>(decoded.rowCount));
        return 1;
    }
    std::vector<uint8_t> grey;
    grey.reserve(static_cast<std::size_t>(decoded.rowCount * decoded.rowWidth));
    zarvo::decodeStream(stream, decoded, error, [&grey](std::span<const uint8_t> dots) {
        for (const uint8_t dot : dots)
            grey.push_back(dot == 1 ? 0 : 255);
    });
    return writePng(pngPath, decoded, grey) ? 0 : 1;
}
