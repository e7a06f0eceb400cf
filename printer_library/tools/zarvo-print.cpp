// SPDX-License-Identifier: Apache-2.0
// zarvo-print: lists the attached USB devices and prints a 24-bit BMP picture
// on one of them through the library's C exports, the way the application
// does. With ZARVO_VIRTUAL_PRINTER set it prints to the virtual printer.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "OvrintaVersion.h"
#include "zarvo/Bitmap.h"
#include "zarvo_mac.h"

namespace {

// Turns the command line into one print job: it reads the options, loads the picture, flattens it
// to a list of colour values, shows the attached devices, selects a printer and prints. The
// selection has to come before the print call, which takes no device argument. Wrong arguments end
// with status 2, a picture, printer or print failure with 1, and success with 0.
const char *const usageText =
    "usage: zarvo-print [--position N] [--head-width DOTS] [--speed LEVEL] [--density D]\n"
    "                   [--contrast C] [PICTURE.bmp]\n"
    "Prints PICTURE.bmp (default: the library's test picture) on the device at\n"
    "position N (default 0) of the list of attached USB devices.\n";

// One line on standard error, exit status 2.
int wrongArguments(const std::string &problem)
{
    std::fprintf(stderr, "zarvo-print: %s (see --help)\n", problem.c_str());
    return 2;
}

// Accepts a decimal number only if it fills the whole text: "12" passes, while "12x" and an empty
// text fail. The range is checked before the cast, and value keeps its default on failure.
bool readNumber(const char *text, int32_t &value)
{
    char *end = nullptr;
    const long number = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || number < INT32_MIN || number > INT32_MAX)
        return false;
    value = static_cast<int32_t>(number);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    int32_t position = 0;
    int32_t headWidth = ZARVO_DEFAULT_HEAD_WIDTH;
    int32_t speed = 3;
    int32_t density = 12;
    int32_t contrast = 128;
    const char *env = std::getenv("ZARVO_TEST_BMP");
    // An unset or empty variable falls back to the built-in picture; a file name on the command
    // line replaces either.
    std::string picture = env != nullptr && *env != '\0' ? env : ZARVO_DEFAULT_TEST_BMP;
    const struct {
        const char *name;
        int32_t *value;
    } options[] = {{"--position", &position},
                   {"--head-width", &headWidth},
                   {"--speed", &speed},
                   {"--density", &density},
                   {"--contrast", &contrast}};
    // A separate first pass, so that --help and --version win even when another argument is wrong.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usageText, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("zarvo-print %s\n", OVRINTA_VERSION);
            return 0;
        }
    }
    for (int i = 1; i < argc; ++i) {
        bool known = false;
        for (const auto &option : options)
            if (std::strcmp(argv[i], option.name) == 0) {
                // Stepping i past the value keeps the outer loop from taking it for an option, so
                // a negative number such as -5 is read as a value here.
                if (i + 1 >= argc || !readNumber(argv[++i], *option.value))
                    return wrongArguments(std::string(option.name) + " needs a whole number");
                known = true;
            }
        if (!known && argv[i][0] == '-')
            return wrongArguments(std::string("unknown option ") + argv[i]);
        if (!known)
            picture = argv[i];
    }

    Bitmap bitmap;
    bitmap.open(picture);
    if (!bitmap.isImage()) {
        std::fprintf(stderr, "zarvo-print: %s is not a 24-bit BMP picture\n", picture.c_str());
        return 1;
    }
    const auto height = static_cast<int32_t>(bitmap.pixels.size());
    const auto width = static_cast<int32_t>(bitmap.pixels[0].size());
    std::vector<int32_t> rgb;
    // Rows are laid end to end with three values per pixel. In a picture 4 pixels wide, pixel 1 of
    // row 2 starts at 3 * (2 * 4 + 1) = 27.
    for (const auto &row : bitmap.pixels)
        for (const Pixel &pixel : row)
            rgb.insert(rgb.end(), {pixel.red, pixel.green, pixel.blue});

    char *list = PrinterListChar();
    std::printf("attached devices: %s\n", list != nullptr && *list != '\0' ? list : "none");
    // The list is released only after it has been printed, since list points into it.
    PrinterListCharFree(list);
    if (const int32_t selected = zarvo_select_printer(position, headWidth); selected != ZARVO_OK) {
        std::fprintf(stderr, "zarvo-print: no printer could be opened at position %d (status %d)\n",
                     position, selected);
        return 1;
    }
    // Height goes before width here, the reverse of the order in the message below.
    if (const int32_t printed =
            zarvo_print_rgb(rgb.data(), height, width, speed, density, contrast);
        printed != ZARVO_OK) {
        std::fprintf(stderr, "zarvo-print: %s was not printed (status %d)\n", picture.c_str(),
                     printed);
        return 1;
    }
    std::printf("printed %s (%d x %d dots) on the device at position %d\n", picture.c_str(), width,
                height, position);
    return 0;
}
