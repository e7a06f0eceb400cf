// SPDX-License-Identifier: Apache-2.0
// The application's road through the shared library: load it by file name,
// list, select the virtual printer, print; the job file must decode to the
// thresholded picture. This program links nothing of the library.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "PngReader.h"
#include "ProgramRun.h"
#include "RasterHelpers.h"
#include "TempDir.h"

namespace {

using ListFunction = char *(*)();
using SelectFunction = void (*)(int32_t, int32_t);
using PrintFunction = void (*)(const int32_t *, int32_t, int32_t, int32_t, int32_t, int32_t);

// Lets unique_ptr close the library on every way out of a test, a failed assertion included. A
// unique_ptr does not call its deleter on null, so a failed dlopen needs no special care.
struct LibraryClose {
    void operator()(void *library) const { dlclose(library); }
};

// A label of 120 x 80 dots: a frame, a grey ramp and coloured bars.
Raster testLabel()
{
    // Starts all white, so the gap between ramp and bars and the spaces between the bars need no
    // branch of their own.
    Raster raster = Raster::filled(80, 120, 255);
    for (int32_t y = 0; y < raster.height; ++y)
        for (int32_t x = 0; x < raster.width; ++x) {
            // The frame is two dots wide and is tested first, so it wins over ramp and bars. The
            // ramp runs from grey 4 to 234 and so has dots on both sides of the contrast used
            // below. The bars fill every other block of ten columns with a green that varies by
            // column.
            if (x < 2 || y < 2 || x >= 118 || y >= 78)
                raster.set(y, x, 0, 0, 0);
            else if (y < 30)
                raster.set(y, x, x * 2, x * 2, x * 2);
            else if (y > 40 && (x / 10) % 2 == 0)
                raster.set(y, x, 220, (x * 7) % 256, 40);
        }
    return raster;
}

} // namespace

TEST(EndToEnd, VirtualPrinterJobDecodesToTheThresholdedPicture)
{
    // The directory goes to the library through the environment, which is set before the library
    // is loaded. The two id variables are removed so that settings of the calling shell cannot
    // change the outcome.
    TempDir jobs;
    ASSERT_FALSE(jobs.path().empty());
    ::setenv("ZARVO_VIRTUAL_PRINTER", jobs.path().c_str(), 1);
    ::unsetenv("ZARVO_VIRTUAL_PRINTER_VID");
    ::unsetenv("ZARVO_VIRTUAL_PRINTER_PID");

    // The functions looked up below are valid only while this handle is open, so it has to outlive
    // all calls to them.
    const std::unique_ptr<void, LibraryClose> library(
        dlopen(ZARVO_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL));
    ASSERT_TRUE(library) << dlerror();
    // dlsym returns plain addresses, so nothing checks these casts. The function types declared
    // above must be kept in step with the exported signatures by hand.
    auto list = reinterpret_cast<ListFunction>(dlsym(library.get(), "PrinterListChar"));
    auto select = reinterpret_cast<SelectFunction>(dlsym(library.get(), "setPrinter"));
    auto print = reinterpret_cast<PrintFunction>(dlsym(library.get(), "sendByteListWithSettings"));
    ASSERT_TRUE(list && select && print);

    char *text = list();
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "0832");
    // The caller owns the returned text and releases it with free.
    std::free(text);

    select(0, 832);
    const Raster label = testLabel();
    // Differs from the 128 that sendByteList uses, so the comparison at the end also shows that
    // the contrast reaches the encoder.
    const int32_t contrast = 150;
    // Arguments after the raster are height, width, speed level, density and contrast. Printing
    // twice shows that each print gets a numbered file of its own and the second does not
    // overwrite the first.
    print(label.rgb.data(), label.height, label.width, 3, 10, contrast);
    print(label.rgb.data(), label.height, label.width, 3, 10, contrast);

    const std::filesystem::path job = jobs.path() / "job-0001.bin";
    ASSERT_TRUE(std::filesystem::exists(job));
    EXPECT_TRUE(std::filesystem::exists(jobs.path() / "job-0002.bin"));

    const std::filesystem::path png = jobs.path() / "job-0001.png";
    // The job is decoded by a separate program instead of the library that wrote it. The paths are
    // quoted because they pass through a command line.
    const ProgramRun decoded = runProgram(std::string(ZARVO_DECODE_PATH) + " '" + job.string() +
                                          "' --png '" + png.string() + "'");
    ASSERT_EQ(decoded.exitCode, 0) << decoded.output;
    // Level 3 on an 832 head gives 900, and density 10 times five gives the digits 50. The row
    // width is that of the head and not of the label, because the margins are sent as white dots.
    EXPECT_EQ(decoded.output,
              "speed value: 0x0384 (900)\ndensity byte: 0x50\nrows: 80\nrow width: 832\n");

    GreyPicture picture;
    ASSERT_TRUE(readGreyPng(png.string(), picture));
    // Both sizes must be right before the loops below index the grey values and the 80 rows of
    // expected dots.
    ASSERT_EQ(picture.width, 832u);
    ASSERT_EQ(picture.height, 80u);
    const std::vector<uint8_t> dots = thresholded(label, contrast);
    // The label is centred, so it covers columns 356 to 475 of the 832.
    const uint32_t left = (832 - 120) / 2;
    for (uint32_t y = 0; y < picture.height; ++y)
        for (uint32_t x = 0; x < picture.width; ++x) {
            const bool inLabel = x >= left && x < left + 120;
            // The check of inLabel comes first because x - left is unsigned and would wrap to a
            // huge index in the left margin.
            const bool black = inLabel && dots[y * 120 + (x - left)] == 1;
            // An assertion instead of an expectation: the first wrong dot ends the test, where a
            // shifted picture could otherwise report thousands of the 66560 dots.
            ASSERT_EQ(picture.grey[y * picture.width + x], black ? 0 : 255)
                << "at " << x << ", " << y;
        }
}

TEST(EndToEnd, LibraryExportsTheInterfaceAndNothingElse)
{
    // The list works in both directions: each name must be found in the library, and an exported
    // symbol outside it must belong to one of the classes. A new C export therefore has to be
    // added here.
    const std::vector<std::string> cNames = {"PrinterListChar",
                                             "setPrinter",
                                             "sendByteListWithSettings",
                                             "zarvo_select_printer",
                                             "zarvo_print_rgb",
                                             "zarvo_set_log_handler",
                                             "PrinterList",
                                             "USBDevices",
                                             "setPrinterDevice",
                                             "PtinterInitialize",
                                             "sendByteList",
                                             "clearData",
                                             "clearDataPrinterSend",
                                             "sendToPrinter",
                                             "FindInterfaces",
                                             "DeviceAdded",
                                             "helloPrinter",
                                             "sum",
                                             "PrinterCMD",
                                             "PrinterListCharFree",
                                             "rData",
                                             "maxWidth",
                                             "interface",
                                             "dev",
                                             "productIds",
                                             "devices",
                                             "dataVect",
                                             "sizeVect"};
    const std::unique_ptr<void, LibraryClose> library(
        dlopen(ZARVO_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL));
    ASSERT_TRUE(library) << dlerror();
    // Looks up the plain names, which succeeds only for symbols exported without C++ name
    // mangling.
    for (const std::string &name : cNames)
        EXPECT_NE(dlsym(library.get(), name.c_str()), nullptr) << name;

    // Every defined dynamic symbol is one of those or belongs to the classes.
    const ProgramRun symbols =
        runProgram(std::string("nm -D --defined-only --format=just-symbols ") + ZARVO_LIBRARY_PATH +
                   " | c++filt");
    ASSERT_EQ(symbols.exitCode, 0) << symbols.output;
    std::istringstream lines(symbols.output);
    std::string line;
    std::set<std::string> found;
    while (std::getline(lines, line)) {
        const std::string &name = line;
        const bool cName = std::find(cNames.begin(), cNames.end(), name) != cNames.end();
        // C++ symbols have been turned back into readable form by c++filt, so members start with
        // their class name. C names pass through unchanged and are compared as whole lines above.
        const bool member = name.starts_with("PrinterCMD::") || name.starts_with("Bitmap::") ||
                            name.starts_with("Pixel::") || name.starts_with("PrinterListString");
        EXPECT_TRUE(cName || member) << "exported: " << name;
        // Cuts off the parameter list so that overloads share one entry. A name without a
        // parenthesis is kept whole, since find then returns npos.
        found.insert(name.substr(0, name.find('(')));
    }
    // The loop above only refuses strangers and would also pass if a method were no longer
    // exported. This one requires the listed methods to be there.
    for (const char *method :
         {"PrinterCMD::sendToCMD", "PrinterCMD::Fib", "PrinterCMD::sentFileLocation",
          "PrinterCMD::testPrinter", "Bitmap::open", "Bitmap::save", "Bitmap::toPixelMatrix",
          "Pixel::Pixel"})
        EXPECT_TRUE(found.contains(method)) << method;
}
