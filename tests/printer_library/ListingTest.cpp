// SPDX-License-Identifier: Apache-2.0
// Listing the attached devices: the device table, the product-id list, the
// list text and the messages of skipped devices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "LibraryFixture.h"
#include "usb/LibusbStack.h"
#include "zarvo_mac.h"

namespace {

using zarvo::UsbError;
using zarvo::UsbResult;
using zarvo::fake::DeviceSpec;

DeviceSpec withProduct(uint16_t productId, std::string name = "Fake Printer")
{
    DeviceSpec spec;
    spec.productId = productId;
    spec.name = std::move(name);
    return spec;
}

// Goes through the C interface: the text is copied into a std::string before its buffer is given
// back, and the lines printed meanwhile are dropped. The call also lists the bus anew, so some
// tests use it just to refresh `devices` and `productIds`.
std::string listText()
{
    std::string text;
    capture([&] {
        char *list = PrinterListChar();
        text = list;
        PrinterListCharFree(list);
    });
    return text;
}

class ListingTest : public LibraryFixture {};

} // namespace

TEST_F(ListingTest, ListTextJoinsFourDigitProductIds)
{
    for (const uint16_t productId : {0x0001, 0x5740, 0x1234})
        bus->plugIn(withProduct(productId));
    EXPECT_EQ(listText(), "0001, 5740, 1234");
    EXPECT_EQ(devices[1].productId, 0x5740);
    // Three devices fill entries 0 to 2, so entry 3 must hold the zero that ends the list.
    EXPECT_EQ(productIds[3], 0);

    // Swaps in a new bus without resetting the library, so none of the three earlier ids may
    // remain in the second text.
    bus = std::make_shared<zarvo::fake::FakeBus>();
    zarvo::installUsbStack(std::make_unique<zarvo::fake::FakeUsbStack>(bus));
    bus->plugIn(withProduct(0x0100));
    EXPECT_EQ(listText(), "0100");
}

TEST_F(ListingTest, NoDeviceGivesTheEmptyText)
{
    char *list = nullptr;
    capture([&] { list = PrinterListChar(); });
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list[0], '\0');
    // The buffer goes straight to std::free here, so even an empty text has to come from malloc.
    std::free(list);
    EXPECT_EQ(productIds[0], 0);
}

TEST_F(ListingTest, ListingFillsTheTableAndReportsEachDevice)
{
    DeviceSpec printer = withProduct(0x0832, "Label Printer");
    printer.vendorId = 0x1FC9;
    bus->plugIn(printer);
    // This compares pointers: USBDevices must return the global array itself, not a copy with
    // equal ids.
    const Captured captured = capture([] { EXPECT_EQ(USBDevices(), productIds); });
    EXPECT_EQ(captured.out,
              "0832\nDevice Name: Label Printer, Vendor ID: 1FC9, Product ID: 0832\n");
    EXPECT_EQ(devices[0].vendorId, 0x1FC9);
    EXPECT_STREQ(devices[0].name, "Label Printer");
}

TEST_F(ListingTest, LongNamesKeep127Characters)
{
    // Of 300 characters the table keeps 127, and a terminator must follow them or the std::string
    // built below would run on.
    bus->plugIn(withProduct(0x0832, std::string(300, 'n')));
    listText();
    EXPECT_EQ(std::string(devices[0].name), std::string(127, 'n'));
}

TEST_F(ListingTest, DevicesThatCannotBeReadAreSkippedWithAMessage)
{
    struct Case {
        const char *what;
        // Turns an ordinary spec into the odd one; the lambdas capture nothing, so they convert to
        // this plain function pointer.
        void (*script)(DeviceSpec &);
        const char *message; // on standard error; null when the device is listed
    };
    const Case cases[] = {
        {"no name", [](DeviceSpec &s) { s.nameResult = UsbResult::failed(UsbError::other, -9); },
         "Error getting device name\n"},
        {"cannot be opened",
         [](DeviceSpec &s) { s.openResult = UsbResult::failed(UsbError::other, -5); },
         "Could not open device (error: -5)\n"},
        {"no vendor id",
         [](DeviceSpec &s) { s.vendorResult = UsbResult::failed(UsbError::other, -1); },
         "Error getting Vendor ID\n"},
        {"no product id",
         [](DeviceSpec &s) { s.productResult = UsbResult::failed(UsbError::other, -1); },
         "Error getting Product ID\n"},
        {"held by another program",
         [](DeviceSpec &s) { s.openResult = UsbResult::failed(UsbError::exclusiveAccess, -6); },
         nullptr},
        {"not open to this user",
         [](DeviceSpec &s) { s.openResult = UsbResult::failed(UsbError::accessDenied, -3); },
         nullptr},
    };
    for (const Case &c : cases) {
        // Gives each case its own bus and library state, so devices of the case before cannot
        // appear in this list.
        SetUp();
        DeviceSpec odd = withProduct(0x0BAD);
        c.script(odd);
        bus->plugIn(odd);
        // A readable device behind the odd one shows that the listing carries on after a skip.
        bus->plugIn(withProduct(0x0832));
        const Captured captured = capture([] { USBDevices(); });
        const std::string text = listText();
        if (c.message != nullptr) {
            EXPECT_NE(captured.err.find(c.message), std::string::npos)
                << c.what << ": " << captured.err;
            EXPECT_EQ(text, "0832") << c.what;
        } else {
            // A busy or forbidden device keeps its place, so 0BAD comes first in plug-in order and
            // nothing is reported.
            EXPECT_EQ(captured.err, "") << c.what;
            EXPECT_EQ(text, "0BAD, 0832") << c.what;
        }
    }
}

TEST_F(ListingTest, FailedListingKeepsTheEarlierList)
{
    bus->plugIn(withProduct(0x0832));
    // A listing that works has to come first, so that there are ids for the failed one to keep.
    listText();
    bus->failListingWith = -7;
    const Captured captured = capture([] { USBDevices(); });
    EXPECT_EQ(captured.err, "Error: -7\n");
    EXPECT_EQ(productIds[0], 0x0832);
}

TEST_F(ListingTest, TheListStopsWhereItsEndMarkFits)
{
    for (int i = 0; i < 130; ++i)
        bus->plugIn(withProduct(static_cast<uint16_t>(0x1000 + i)));
    listText();
    // Of 130 devices 127 fit: entries 0 to 126 hold 0x1000 to 0x107E, and entry 127 stays zero as
    // the end mark.
    EXPECT_EQ(productIds[126], 0x1000 + 126);
    EXPECT_EQ(productIds[127], 0);
}

TEST_F(ListingTest, OpenPrinterIsStillListed)
{
    selectPrinter(withProduct(0x0832));
    ASSERT_NE(interface, nullptr);
    const Captured captured = capture([] { USBDevices(); });
    EXPECT_EQ(captured.err, "");
    EXPECT_EQ(listText(), "0832");
    EXPECT_NE(interface, nullptr);
}

TEST_F(ListingTest, RealUsbStackAnswersWithOrWithoutUsb)
{
    // What is attached now depends on the machine, so the checks below may not rely on a device
    // being there or not.
    zarvo::installUsbStack(std::make_unique<zarvo::LibusbStack>());
    int32_t selected = 0;
    int32_t written = 0;
    capture([&] {
        USBDevices();
        // No device is expected at the last table position, so the byte sent next should reach no
        // real printer.
        selected = PtinterInitialize(ZARVO_DEVICE_TABLE_SIZE - 1);
        const uint8_t byte = 0;
        written = sendToPrinter(&byte, 1);
        clearData();
    });
    EXPECT_NE(std::find(std::begin(productIds), std::end(productIds), 0), std::end(productIds));
    EXPECT_EQ(selected, -1);
    EXPECT_EQ(written, ZARVO_WRITE_NO_PRINTER);
}
