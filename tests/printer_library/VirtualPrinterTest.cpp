// SPDX-License-Identifier: Apache-2.0
// The virtual printer: its one device, its job files and its settings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "LibraryFixture.h"
#include "TempDir.h"
#include "usb/VirtualPrinterStack.h"
#include "zarvo_mac.h"

namespace {

using zarvo::VirtualPrinterConfig;

// Runs the library on a stack that stores writes as numbered files, then reads the directory back
// to check contents, numbering and failures. The fixture installs the stack for a directory, lists
// the devices and selects position 0, in that order, after which write sends bytes through
// sendToPrinter. Files placed in the directory beforehand steer the numbering. The environment
// test needs no printer and only inspects the configuration it gets.
std::vector<uint8_t> fileBytes(const std::filesystem::path &path)
{
    // A file that cannot be opened yields an empty vector, so a missing job shows up as a failed
    // comparison instead of an exception. Binary mode keeps the bytes as stored.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class VirtualPrinterTest : public LibraryFixture {
  protected:
    // Only the directory is set; the ids stay at the configuration's defaults. Calling it again in
    // the same test installs a new stack, which starts without the number the earlier one
    // remembered.
    void useVirtualPrinter(const std::filesystem::path &directory)
    {
        VirtualPrinterConfig config;
        config.directory = directory;
        zarvo::installUsbStack(std::make_unique<zarvo::VirtualPrinterStack>(config));
        capture([] {
            USBDevices();
            setPrinter(0, 832);
        });
    }

    int32_t write(const std::vector<uint8_t> &bytes)
    {
        // Success is 0, so starting at 1 keeps a call that assigns nothing from passing as a
        // success.
        int32_t status = 1;
        capture([&] { status = sendToPrinter(bytes.data(), bytes.size()); });
        return status;
    }

    // GoogleTest builds a new fixture object for each test, so no test sees the job files of
    // another.
    TempDir temp;
};

// Sets an environment variable for one test.
class ScopedEnv {
  public:
    // A null value removes the variable instead of setting it, which lets a table of cases include
    // "not set". The name is kept as a pointer, so it must outlive the object; string literals do.
    ScopedEnv(const char *name, const char *value) : name_(name)
    {
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // The variable is removed, not put back to an earlier value.
    ~ScopedEnv() { ::unsetenv(name_); }
    // A copy would remove the variable when it is destroyed, while the original still counts on
    // it.
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

  private:
    const char *name_;
};

} // namespace

TEST_F(VirtualPrinterTest, ListsOneBidirectionalPrinter)
{
    useVirtualPrinter(temp.path());
    EXPECT_STREQ(devices[0].name, "Virtual Printer");
    EXPECT_EQ(devices[0].vendorId, 0x5A52);
    EXPECT_EQ(productIds[0], 0x0832);
    // A product id of 0 marks the second entry as empty, so exactly one device is listed.
    EXPECT_EQ(productIds[1], 0);
    EXPECT_EQ(rData, 0);
}

TEST_F(VirtualPrinterTest, EachWriteBecomesTheNextJobFile)
{
    const std::filesystem::path jobs = temp.path() / "new" / "jobs";
    std::filesystem::create_directories(jobs);
    // Numbering goes on from the highest job found, so 7 here makes the next two jobs 8 and 9.
    std::ofstream(jobs / "job-0007.bin") << "earlier";
    // This name shares the prefix but holds no number, and must neither disturb the count nor be
    // touched.
    std::ofstream(jobs / "job-notes.txt") << "not a job";
    useVirtualPrinter(jobs);

    EXPECT_EQ(write({1, 2, 3}), 0);
    EXPECT_EQ(write({4}), 0);
    EXPECT_EQ(fileBytes(jobs / "job-0008.bin"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(fileBytes(jobs / "job-0009.bin"), (std::vector<uint8_t>{4}));
    // "earlier" has 7 characters, so the old job was neither overwritten nor extended.
    EXPECT_EQ(fileBytes(jobs / "job-0007.bin").size(), 7u);
    // Two seeded files and two jobs make 4; a leftover temporary file would raise the count.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(jobs), {}), 4);
}

TEST_F(VirtualPrinterTest, MissingDirectoryIsCreated)
{
    // Neither level exists yet, so both have to be created. An empty directory starts at 1, padded
    // to four digits.
    const std::filesystem::path jobs = temp.path() / "a" / "b";
    useVirtualPrinter(jobs);
    EXPECT_EQ(write({9}), 0);
    EXPECT_TRUE(std::filesystem::exists(jobs / "job-0001.bin"));
}

TEST_F(VirtualPrinterTest, UnwritableDirectoryFailsTheWrite)
{
    // A regular file stands where a parent directory is needed, so creation fails whatever rights
    // the test runs with, even as root.
    std::ofstream(temp.path() / "file") << "x";
    useVirtualPrinter(temp.path() / "file" / "jobs");
    // Both results start at 0 because failure is expected here: a call that did not report would
    // be noticed.
    int32_t status = 0;
    int32_t printStatus = 0;
    const Captured captured = capture([&] {
        const uint8_t byte = 1;
        status = sendToPrinter(&byte, 1);
        // One pixel takes three values, which is all that a 1 by 1 image reads.
        const int32_t rgb[3] = {0, 0, 0};
        printStatus = zarvo_print_rgb(rgb, 1, 1, 1, 12, 128);
    });
    EXPECT_EQ(status, ZARVO_WRITE_FAILED);
    EXPECT_EQ(printStatus, ZARVO_WRITE_FAILED);
    EXPECT_NE(captured.err.find("Virtual printer: cannot store a job in"), std::string::npos)
        << captured.err;
}

TEST_F(VirtualPrinterTest, NumberingGoesOnBeyond32BitsWithoutReplacingAnyFile)
{
    // 4294967295 is the largest 32-bit number. A 32-bit counter would wrap to 0 after it, which is
    // why job-0000.bin must not appear below.
    std::ofstream(temp.path() / "job-4294967295.bin") << "earlier";
    useVirtualPrinter(temp.path());
    EXPECT_EQ(write({1}), 0);
    EXPECT_EQ(fileBytes(temp.path() / "job-4294967296.bin"), (std::vector<uint8_t>{1}));
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "job-0000.bin"));

    // Another program took the next names meanwhile: they are left alone and
    // the job takes the first free one after them.
    std::ofstream(temp.path() / "job-4294967297.bin") << "other";
    std::ofstream(temp.path() / "job-4294967298.bin") << "other";
    EXPECT_EQ(write({2}), 0);
    // The last job was 4294967296 and the next two names are taken, so 4294967299 is the first
    // free one.
    EXPECT_EQ(fileBytes(temp.path() / "job-4294967299.bin"), (std::vector<uint8_t>{2}));
    EXPECT_EQ(fileBytes(temp.path() / "job-4294967297.bin").size(), 5u);

    // The last number is kept: a job does not depend on the files still there.
    std::filesystem::remove(temp.path() / "job-4294967299.bin");
    // The highest file left is 4294967298, so counting from the directory would hand out
    // 4294967299 again. Getting 4294967300 shows that the number is remembered.
    EXPECT_EQ(write({3}), 0);
    EXPECT_EQ(fileBytes(temp.path() / "job-4294967300.bin"), (std::vector<uint8_t>{3}));

    // No number is left after the largest one.
    TempDir full;
    // This is the largest 64-bit number, 2^64 - 1; adding one would wrap to 0.
    std::ofstream(full.path() / "job-18446744073709551615.bin") << "last";
    useVirtualPrinter(full.path());
    int32_t status = 0;
    const Captured captured = capture([&] {
        const uint8_t byte = 4;
        status = sendToPrinter(&byte, 1);
    });
    EXPECT_EQ(status, ZARVO_WRITE_FAILED);
    EXPECT_NE(captured.err.find("cannot store a job"), std::string::npos) << captured.err;
    // The refused job left nothing behind, neither under a wrapped number nor as a partial file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(full.path()), {}), 1);
}

TEST_F(VirtualPrinterTest, IdsComeFromTheEnvironment)
{
    {
        // The inner block matters: this object's destructor removes the variable, so it has to run
        // before the next one sets it.
        ScopedEnv directory("ZARVO_VIRTUAL_PRINTER", nullptr);
        EXPECT_FALSE(VirtualPrinterConfig::fromEnvironment());
    }
    ScopedEnv directory("ZARVO_VIRTUAL_PRINTER", temp.path().c_str());
    struct Case {
        const char *vid;
        const char *pid;
        uint16_t vendorId;
        uint16_t productId;
        bool complains;
    };
    // An id is exactly four hexadecimal digits in either case, so "0640" means 0x0640 and not 640.
    // Wrong length, other characters, a sign and zero are refused, and the default is kept with a
    // complaint. "+123" has the right length and would pass a lenient number parser.
    const Case cases[] = {
        {nullptr, nullptr, 0x5A52, 0x0832, false}, {"1a2B", "0640", 0x1A2B, 0x0640, false},
        {"12345", "xyz", 0x5A52, 0x0832, true},    {"0000", "", 0x5A52, 0x0832, true},
        {"12", "+123", 0x5A52, 0x0832, true},
    };
    for (const Case &c : cases) {
        ScopedEnv vid("ZARVO_VIRTUAL_PRINTER_VID", c.vid);
        ScopedEnv pid("ZARVO_VIRTUAL_PRINTER_PID", c.pid);
        std::optional<VirtualPrinterConfig> config;
        const Captured captured =
            capture([&] { config = VirtualPrinterConfig::fromEnvironment(); });
        // Everything below dereferences the optional, so the test has to stop here if it is empty.
        // A bad id must not cost the whole configuration.
        ASSERT_TRUE(config);
        EXPECT_EQ(config->directory, temp.path());
        EXPECT_EQ(config->vendorId, c.vendorId) << c.vid;
        EXPECT_EQ(config->productId, c.productId) << c.pid;
        EXPECT_EQ(!captured.err.empty(), c.complains) << captured.err;
    }
}
