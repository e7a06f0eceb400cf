// SPDX-License-Identifier: Apache-2.0
// Opening a listed device as the printer: its printer interface, the failure
// paths and their messages, releasing, and re-attached printers.
#include <gtest/gtest.h>

#include <string>

#include "LibraryFixture.h"
#include "zarvo_mac.h"

namespace {

using zarvo::UsbError;
using zarvo::UsbResult;
using zarvo::fake::DeviceSpec;

bool contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

class SelectionTest : public LibraryFixture {
  protected:
    // Lists the bus and selects position 0; returns what was written.
    Captured select(int32_t position = 0, int32_t headWidth = 640)
    {
        // The position counts in the table that the listing fills, so the listing has to come
        // first.
        return capture([&] {
            USBDevices();
            setPrinter(position, headWidth);
        });
    }

    // Judges by the bytes that reached the fake device, not by what the print call returns. The
    // print is a real attempt and can open a re-attached printer on the way, so calling this may
    // change the state of the library.
    bool printWritesSomething(const std::shared_ptr<zarvo::fake::DeviceState> &device)
    {
        const std::size_t before = device->received.size();
        const int32_t rgb[3] = {0, 0, 0};
        capture([&] { sendByteListWithSettings(rgb, 1, 1, 1, 12, 128); });
        return device->received.size() > before;
    }

    // Looks at both sides: the library's globals must be back at "no printer", and the fake device
    // must count no open handle and no claimed interface. The print comes last because it could
    // open a printer and so disturb the checks above it.
    void expectNothingOpen(const std::shared_ptr<zarvo::fake::DeviceState> &device)
    {
        EXPECT_EQ(dev, nullptr);
        EXPECT_EQ(interface, nullptr);
        EXPECT_EQ(rData, -1);
        EXPECT_EQ(device->openHandles, 0);
        EXPECT_EQ(device->claimedInterfaces, 0);
        EXPECT_FALSE(printWritesSomething(device));
    }
};

} // namespace

TEST_F(SelectionTest, SelectingOpensThePrinterInterface)
{
    auto printer = bus->plugIn({});
    const Captured captured = select();
    EXPECT_EQ(rData, 0);
    EXPECT_NE(dev, nullptr);
    EXPECT_NE(interface, nullptr);
    EXPECT_EQ(maxWidth, 640);
    EXPECT_EQ(printer->openHandles, 1);
    EXPECT_EQ(printer->claimedInterfaces, 1);
    EXPECT_TRUE(contains(captured.out, "Vendor ID: 5A52\n"));
    EXPECT_TRUE(contains(captured.out, "Device added.\n"));
    // 23122 and 2098 are 0x5A52 and 0x0832 in decimal, the ids of the very device being selected.
    // The line must appear twice in a row, with nothing between.
    EXPECT_TRUE(contains(captured.out, "Found unwanted device (vendor = 23122, product = 2098)\n"
                                       "Found unwanted device (vendor = 23122, product = 2098)\n"));
    EXPECT_TRUE(contains(captured.out,
                         "Interface class 7, subclass 1\nInterface has 2 endpoints\n"
                         "PipeRef 1: direction in, transfer type bulk, maxPacketSize 64\n"
                         "PipeRef 2: direction out, transfer type bulk, maxPacketSize 64\n"));
    // Success has to be the last line, after all that is reported about the interface and its
    // pipes.
    EXPECT_TRUE(captured.out.ends_with("Printer Selection Succeed!\n"));
    EXPECT_TRUE(contains(
        captured.err, "deviceName: Fake Printer\nLocation ID: 0x14100000\n\nnumConfig: 0x1\n\n"));
    EXPECT_TRUE(printWritesSomething(printer));
}

TEST_F(SelectionTest, EmptyEntryIsNotFound)
{
    // Two devices take positions 0 and 1, which leaves position 5 empty for the failed selection
    // below.
    bus->plugIn({});
    bus->plugIn({});
    select(0);
    ASSERT_NE(interface, nullptr);
    int32_t result = 0;
    const Captured captured = capture([&] { result = PtinterInitialize(5); });
    EXPECT_EQ(result, -1);
    EXPECT_EQ(captured.out, "Vendor ID: 0000\nError! Sequence data not found!\n");
    EXPECT_NE(interface, nullptr) << "the open printer stays open";

    // Negative and far too large positions must be answered just like an empty entry.
    for (const int32_t outside : {-1, 128, 100000})
        EXPECT_EQ(capture([&] { result = PtinterInitialize(outside); }).out,
                  "Vendor ID: 0000\nError! Sequence data not found!\n");
}

TEST_F(SelectionTest, SetPrinterOnAnEmptyEntryStillSetsTheHeadWidthButClaimsNoSuccess)
{
    // Nothing is plugged in, so position 3 is empty. The width is taken over all the same, which
    // means `maxWidth` alone does not tell whether a printer is open.
    const Captured captured = select(3, 384);
    EXPECT_EQ(maxWidth, 384);
    EXPECT_EQ(interface, nullptr);
    EXPECT_FALSE(contains(captured.out, "Printer Selection Succeed!"));
    EXPECT_TRUE(contains(captured.err, "No printer was selected: the device at position 3 could "
                                       "not be opened as a printer.\n"));
}

TEST_F(SelectionTest, SetPrinterDeviceKeepsTheHeadWidth)
{
    bus->plugIn({});
    capture([] {
        USBDevices();
        setPrinterDevice(0, 384);
    });
    // 832 is also the width that clearData restores; the 384 passed above must have no effect on
    // it.
    EXPECT_EQ(maxWidth, 832);
    EXPECT_NE(interface, nullptr);
}

TEST_F(SelectionTest, DevicesWithoutAUsablePrinterInterfaceLeaveNothingOpen)
{
    struct Case {
        const char *what;
        void (*script)(DeviceSpec &);
        const char *message;
    };
    // The codes in the messages are negative results printed as 32-bit two's complement in
    // hexadecimal: -1 appears as ffffffff, -4 as fffffffc and -8 as fffffff8.
    const Case cases[] = {
        {"a bidirectional interface of another class",
         [](DeviceSpec &s) { s.interfaces = {DeviceSpec::printerInterface(3)}; },
         "Unable to find interfaces on device: ffffffff"},
        {"no bidirectional interface", [](DeviceSpec &s) { s.interfaces[0].protocol = 1; },
         "Unable to find interfaces on device: ffffffff"},
        {"a printer interface before one of another class",
         [](DeviceSpec &s) {
             // The usable interface comes first and the device must still be refused, so a later
             // interface of another class decides the outcome.
             s.interfaces = {DeviceSpec::printerInterface(), DeviceSpec::printerInterface(3, 1)};
         },
         "Unable to find interfaces on device: ffffffff"},
        {"a device held by another program",
         [](DeviceSpec &s) { s.openResult = UsbResult::failed(UsbError::exclusiveAccess, -4); },
         "Unable to open device: fffffffc"},
        {"an interface that cannot be claimed",
         [](DeviceSpec &s) { s.claimResult = UsbResult::failed(UsbError::exclusiveAccess, -6); },
         "Unable to open interface (fffffffa)"},
        {"endpoints that cannot be counted",
         [](DeviceSpec &s) { s.pipeCountResult = UsbResult::failed(UsbError::other, -8); },
         "Unable to get number of endpoints (fffffff8)"},
        {"descriptors that cannot be read",
         [](DeviceSpec &s) { s.interfacesResult = UsbResult::failed(UsbError::other, -2); },
         "Error returned 0xfffffffe."},
        {"no location",
         [](DeviceSpec &s) { s.locationResult = UsbResult::failed(UsbError::other, -2); },
         "GetLocationID returned 0xfffffffe."},
        {"no configuration count",
         [](DeviceSpec &s) { s.configurationCountResult = UsbResult::failed(UsbError::other, -2); },
         "NumberOfConfigurations returned 0xfffffffe."},
    };
    for (const Case &c : cases) {
        // Starts each case on an empty bus, so that position 0 is the device of this case.
        SetUp();
        DeviceSpec spec;
        c.script(spec);
        auto device = bus->plugIn(spec);
        const Captured captured = select();
        // The message may be on either stream, so both texts are searched as one.
        EXPECT_TRUE(contains(captured.out + captured.err, c.message))
            << c.what << ":\n"
            << captured.out << captured.err;
        EXPECT_FALSE(contains(captured.out, "Printer Selection Succeed!")) << c.what;
        // Also covers failures after the device has been opened, such as a refused claim, where
        // the handle has to be closed again.
        expectNothingOpen(device);
    }
}

TEST_F(SelectionTest, NoPermissionNamesTheUdevRule)
{
    DeviceSpec spec;
    // A device the user may not open is still listed, so the selection gets as far as opening it
    // and can name the rule file.
    spec.openResult = UsbResult::failed(UsbError::accessDenied, -3);
    auto device = bus->plugIn(spec);
    const Captured captured = select();
    EXPECT_TRUE(contains(captured.err, "No permission to open USB device 5A52:0832"));
    EXPECT_TRUE(contains(captured.err, "60-zarvo-printer.rules"));
    expectNothingOpen(device);
}

TEST_F(SelectionTest, UnreadablePipeIsReportedAndTheRestWorks)
{
    DeviceSpec spec;
    spec.failingPipe = 1;
    spec.interfaces[0].endpoints[1].direction = 9;
    spec.interfaces[0].endpoints[1].transferType = 7;
    auto device = bus->plugIn(spec);
    const Captured captured = select();
    EXPECT_TRUE(contains(captured.out,
                         "Unable to get properties of pipe 1 (ffffff99)\n"
                         "PipeRef 2: direction ???, transfer type ???, maxPacketSize 64\n"));
    // A pipe whose properties cannot be read is reported but does not make the selection fail.
    EXPECT_EQ(rData, 0);
}

TEST_F(SelectionTest, TheLastMatchingDeviceThatOpensStaysThePrinter)
{
    // All three devices have the same ids, so selecting position 0 matches each of them. The
    // second replaces the first, which must be closed, and the third fails to open, which must
    // leave the second in use.
    auto first = bus->plugIn({});
    auto second = bus->plugIn({});
    DeviceSpec broken;
    broken.openResult = UsbResult::failed(UsbError::other, -1);
    auto third = bus->plugIn(broken);
    select();
    EXPECT_EQ(rData, 0);
    EXPECT_EQ(first->openHandles, 0);
    EXPECT_EQ(second->claimedInterfaces, 1);
    EXPECT_TRUE(printWritesSomething(second));
}

TEST_F(SelectionTest, SelectingAgainReleasesTheOpenPrinterFirst)
{
    DeviceSpec other;
    // A different product id makes the second selection match one device only; with equal ids both
    // would match in either selection.
    other.productId = 0x0640;
    auto first = bus->plugIn({});
    auto second = bus->plugIn(other);
    select(0);
    const Captured captured = select(1);
    EXPECT_TRUE(contains(captured.out, "Clearing...\nHave old data. Now Should Release\n"));
    // The old printer must lose both its claim and its handle; giving up only the interface would
    // leave the device open.
    EXPECT_EQ(first->claimedInterfaces, 0);
    EXPECT_EQ(first->openHandles, 0);
    EXPECT_EQ(second->claimedInterfaces, 1);
}

TEST_F(SelectionTest, ClearDataResetsHeadWidthAndPrinter)
{
    auto printer = bus->plugIn({});
    select(0, 640);
    const Captured captured = capture([] { clearData(); });
    EXPECT_EQ(captured.out, "Reseting...\nClearing...\nHave old data. Now Should Release\n");
    EXPECT_EQ(maxWidth, 832);
    expectNothingOpen(printer);

    // A printer plugged in after clearData is not opened by itself.
    bus->unplug(printer);
    // Has the same ids as the printer selected before. It stays unopened only if clearData has
    // also forgotten which printer was chosen, in contrast to the re-attachment test below.
    auto again = bus->plugIn({});
    EXPECT_FALSE(printWritesSomething(again));
}

TEST_F(SelectionTest, ReattachedPrinterIsOpenedAtTheNextCall)
{
    auto printer = bus->plugIn({});
    select();
    bus->unplug(printer);
    auto again = bus->plugIn({});
    // There is no listing or selection after the unplugging, so the print call itself has to
    // notice the new device and open it.
    EXPECT_TRUE(printWritesSomething(again));
    EXPECT_EQ(rData, 0);
}

TEST_F(SelectionTest, FindInterfacesWorksOnTheOpenDeviceOnly)
{
    bus->plugIn({});
    select();
    // Starts at 1, which is neither of the expected results, so a value that was never written
    // cannot pass for success.
    int32_t result = 1;
    capture([&] { result = FindInterfaces(dev); });
    EXPECT_EQ(result, 0);
    EXPECT_NE(interface, nullptr);
    EXPECT_EQ(FindInterfaces(nullptr), -1);
    // Null arguments must leave the open printer as it is.
    DeviceAdded(nullptr, nullptr);
    EXPECT_NE(interface, nullptr);
}

TEST_F(SelectionTest, SelfTests)
{
    EXPECT_EQ(sum(2, 3), 5);
    // The sum has to wrap around. Plain signed addition would overflow here, which is undefined in
    // C++, so the library may not rely on it.
    EXPECT_EQ(sum(INT32_MAX, 1), INT32_MIN);
    EXPECT_EQ(capture([] { helloPrinter(); }).out, "Hello, Printer!\n");
    EXPECT_EQ(capture([] { PrinterCMD(); }).out, "Private Class: Hello, PrinterCMD\n");
}
