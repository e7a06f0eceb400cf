// SPDX-License-Identifier: Apache-2.0
// The library's log lines: an installed handler receives every line with its
// level and nothing reaches standard output or standard error; without one
// (or after installing NULL) the lines are written there as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "LibraryFixture.h"
#include "zarvo/Bitmap.h"
#include "zarvo_mac.h"

namespace {

struct Line {
    int32_t level;
    std::string text;
    // Both level and text must match; std::find in inOrder and the vector comparisons rely on
    // this.
    bool operator==(const Line &) const = default;
};

// Used by describe and by the failure messages. Every level other than info is shown as a problem.
std::ostream &operator<<(std::ostream &out, const Line &line)
{
    return out << (line.level == ZARVO_LOG_INFO ? "info: " : "problem: ") << line.text;
}

// `context` is the vector passed at installation. The message is copied into a std::string, so the
// record does not depend on the pointer after the call. There is no lock: a test that logs from
// another thread must join it before reading the vector.
void record(int32_t level, const char *message, void *context)
{
    static_cast<std::vector<Line> *>(context)->push_back({level, message});
}

struct Case {
    const char *what;
    // Receives the bus so that a case can plug in its own devices; most cases ignore it.
    std::function<void(zarvo::fake::FakeBus &)> call;
    // Lines the call must log, in this order (others may come between).
    std::vector<Line> expected;
};

constexpr int32_t info = ZARVO_LOG_INFO;
constexpr int32_t problem = ZARVO_LOG_PROBLEM;

const std::vector<Case> &cases()
{
    // Static because the lambdas below capture nothing and still use it, also long after this
    // function has returned.
    static const int32_t black[3] = {0, 0, 0};
    static const std::vector<Case> table = {
        {"printing with no printer open",
         [](zarvo::fake::FakeBus &) { zarvo_print_rgb(black, 1, 1, 1, 12, 128); },
         {{problem, "No printer is open; nothing was written."}}},
        {"printing a null raster",
         [](zarvo::fake::FakeBus &) { sendByteListWithSettings(nullptr, 2, 2, 1, 12, 128); },
         {{problem, "Nothing to print: there is no raster."}}},
        {"printing a raster of negative height",
         [](zarvo::fake::FakeBus &) { zarvo_print_rgb(black, -1, 1, 1, 12, 128); },
         {{problem, "Nothing to print: a raster cannot be 1 x -1 dots."}}},
        {"selecting an empty entry",
         [](zarvo::fake::FakeBus &) { zarvo_select_printer(3, 640); },
         {{info, "Vendor ID: 0000"},
          {info, "Error! Sequence data not found!"},
          {problem, "No printer was selected: the device at position 3 could not be opened as a "
                    "printer."}}},
        {"selecting a printer, then a print the printer fails",
         [](zarvo::fake::FakeBus &bus) {
             zarvo::fake::DeviceSpec spec;
             // The scripted transfer fails with no bytes taken, which gives the "0 of 59 bytes" in
             // the last expected line.
             spec.scriptedTransfers = {
                 {0, zarvo::UsbResult::failed(zarvo::UsbError::noDevice, -4)}};
             bus.plugIn(spec);
             USBDevices();
             zarvo_select_printer(0, 640);
             zarvo_print_rgb(black, 0, 1, 1, 12, 128);
         },
         {{info, "Device Name: Fake Printer, Vendor ID: 5A52, Product ID: 0832"},
          {info, "Device added."},
          {problem, "deviceName: Fake Printer"},
          {problem, "Location ID: 0x14100000"},
          {problem, ""},
          {info, "Printer Selection Succeed!"},
          {problem, "Writing to the printer failed after 0 of 59 bytes: the printer is gone."}}},
        {"reading a BMP file that is not there",
         [](zarvo::fake::FakeBus &) { Bitmap().open("/no/such.bmp"); },
         {{problem, "/no/such.bmp could not be opened. Does it exist? Is it already open by "
                    "another program?"}}},
        {"the self test",
         [](zarvo::fake::FakeBus &) { helloPrinter(); },
         {{info, "Hello, Printer!"}}},
    };
    return table;
}

// Whether `expected` appears in `lines` in order.
bool inOrder(const std::vector<Line> &lines, const std::vector<Line> &expected)
{
    // Each search starts behind the previous match, so other lines may come between but the order
    // has to hold.
    auto at = lines.begin();
    for (const Line &line : expected) {
        at = std::find(at, lines.end(), line);
        if (at == lines.end())
            return false;
        // Steps past the match so that one logged line cannot serve two expected ones: expecting
        // A, A in the lines A, B finds A at 0, searches on from 1 and fails.
        ++at;
    }
    return true;
}

std::string describe(const std::vector<Line> &lines)
{
    std::ostringstream text;
    for (const Line &line : lines)
        text << line << '\n';
    return text.str();
}

// The arrival log shows a memory address, which differs from run to run.
std::string withoutAddresses(const std::string &text)
{
    // Replaces just the digits: "Ptr: 0x7f3a" becomes "Ptr: 0x?". Being static, the pattern is
    // compiled once.
    static const std::regex address("Ptr: 0x[0-9a-f]+");
    return std::regex_replace(text, address, "Ptr: 0x?");
}

class LogHandlerTest : public LibraryFixture {
  protected:
    void TearDown() override
    {
        // The handler goes first, so that nothing logged during the reset can reach a vector that
        // ended with the test body.
        zarvo_set_log_handler(nullptr, nullptr);
        LibraryFixture::TearDown();
    }

    // The lines one case logs through a handler, and what reached the
    // standard streams meanwhile.
    std::vector<Line> recorded(const Case &c, Captured &streams)
    {
        // Runs before the handler is installed, so lines logged by the reset do not count as lines
        // of the case. It also gives each case an empty bus.
        SetUp();
        std::vector<Line> lines;
        EXPECT_EQ(zarvo_set_log_handler(&record, &lines), ZARVO_OK);
        streams = capture([&] { c.call(*bus); });
        // The handler's context points to the local `lines`, so it must be removed before this
        // function returns.
        EXPECT_EQ(zarvo_set_log_handler(nullptr, nullptr), ZARVO_OK);
        return lines;
    }
};

} // namespace

TEST_F(LogHandlerTest, AnInstalledHandlerReceivesEveryLineWithItsLevelAndNothingElseIsWritten)
{
    for (const Case &c : cases()) {
        Captured streams;
        const std::vector<Line> lines = recorded(c, streams);
        EXPECT_TRUE(inOrder(lines, c.expected)) << c.what << ":\n" << describe(lines);
        EXPECT_EQ(streams.out, "") << c.what;
        EXPECT_EQ(streams.err, "") << c.what;
        // Lines must arrive without their newline. Empty text is allowed, as the printer selection
        // case expects one, and is tested first because back() on an empty string is undefined.
        for (const Line &line : lines)
            EXPECT_TRUE(line.text.empty() || line.text.back() != '\n') << c.what << ": " << line;
    }
}

TEST_F(LogHandlerTest, WithoutAHandlerTheLinesGoToStandardOutputAndErrorByteForByte)
{
    for (const Case &c : cases()) {
        Captured ignored;
        const std::vector<Line> lines = recorded(c, ignored);
        std::string out;
        std::string err;
        // Rebuilds what the streams should show from the recorded lines. An info line "Hello,
        // Printer!" adds "Hello, Printer!\n" to `out` and leaves `err` alone.
        for (const Line &line : lines)
            (line.level == ZARVO_LOG_INFO ? out : err) += line.text + '\n';

        // Repeats the call from the same starting state, now without a handler, since `recorded`
        // has removed it.
        SetUp();
        const Captured streams = capture([&] { c.call(*bus); });
        EXPECT_EQ(streams.out, out) << c.what;
        // The two runs may log different addresses, so both sides are masked before they are
        // compared.
        EXPECT_EQ(withoutAddresses(streams.err), withoutAddresses(err)) << c.what;
    }
}

TEST_F(LogHandlerTest, TheHandlerHearsCallsOnAnyThreadWithItsOwnContext)
{
    std::vector<Line> first;
    std::vector<Line> second;
    zarvo_set_log_handler(&record, &first);
    // Joining at once means `first` is complete, and no longer in use by the thread, before the
    // next handler is installed.
    std::thread([] { helloPrinter(); }).join();
    zarvo_set_log_handler(&record, &second);
    std::thread([] { zarvo_print_rgb(nullptr, 1, 1, 1, 12, 128); }).join();
    // Exactly one line in each vector shows that the second call went to the second context alone.
    EXPECT_EQ(first, (std::vector<Line>{{info, "Hello, Printer!"}}));
    EXPECT_EQ(second, (std::vector<Line>{{problem, "Nothing to print: there is no raster."}}));
}
