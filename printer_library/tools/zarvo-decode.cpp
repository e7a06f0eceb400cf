// SPDX-License-Identifier: Apache-2.0
// zarvo-decode: checks a printer command stream (a job file of the virtual
// printer, or a capture) and prints its header values and size; with --png
// it also draws the dots, 1 as black.
#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "OvrintaVersion.h"
#include "StreamDecoder.h"
#include "zarvo_mac.h"

namespace {

// Pictures larger than this are refused rather than drawn.
constexpr int64_t maxPictureDots = int64_t{1} << 28;

const char *const usageText =
    "usage: zarvo-decode STREAM [--png PICTURE.png]\n"
    "Checks a printer command stream and prints its header values and size;\n"
    "with --png it also draws the dots, 1 as black.\n";

// One line on standard error, exit status 2.
int wrongArguments(const std::string &problem)
{
    std::fprintf(stderr, "zarvo-decode: %s (see --help)\n", problem.c_str());
    return 2;
}

struct OpenFile {
    int fd;
    ~OpenFile()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Reads a stream file: a regular file of at most a job's length. Anything
// else (a directory, a device, a pipe) is refused before it is read, so
// that nothing blocks or reads without end. Empty text when it was read,
// else why not.
std::string readStream(const char *path, std::vector<uint8_t> &bytes)
{
    // O_NONBLOCK: opening a pipe without a writer must not wait for one.
    const OpenFile file{::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    const int fd = file.fd;
    if (fd < 0)
        return std::strerror(errno);
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return std::strerror(errno);
    if (!S_ISREG(status.st_mode))
        return "not a regular file";
    constexpr auto cap = static_cast<off_t>(ZARVO_MAX_JOB_BYTES);
    if (status.st_size > cap)
        return "larger than a print job can be (" + std::to_string(cap) + " bytes)";
    bytes.resize(static_cast<std::size_t>(status.st_size));
    std::size_t filled = 0;
    while (true) {
        if (filled == bytes.size()) {
            // The file may have grown since it was looked at.
            if (bytes.size() > static_cast<std::size_t>(cap))
                return "larger than a print job can be (" + std::to_string(cap) + " bytes)";
            bytes.resize(bytes.size() + 4096);
        }
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::strerror(errno);
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return {};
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
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usageText, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("zarvo-decode %s\n", OVRINTA_VERSION);
            return 0;
        }
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--png") == 0 && i + 1 < argc)
            pngPath = argv[++i];
        else if (std::strcmp(argv[i], "--png") == 0)
            return wrongArguments("--png needs a file name");
        else if (argv[i][0] == '-')
            return wrongArguments(std::string("unknown option ") + argv[i]);
        else if (streamPath == nullptr && argv[i][0] != '\0')
            streamPath = argv[i];
        else if (streamPath == nullptr)
            return wrongArguments("the stream's file name is empty");
        else
            return wrongArguments(std::string("one stream only, not also ") + argv[i]);
    }
    if (streamPath == nullptr)
        return wrongArguments("no stream given");

    std::vector<uint8_t> stream;
    if (const std::string failure = readStream(streamPath, stream); !failure.empty()) {
        std::fprintf(stderr, "zarvo-decode: cannot read %s: %s\n", streamPath, failure.c_str());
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
