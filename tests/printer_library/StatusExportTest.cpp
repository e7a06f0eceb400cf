// SPDX-License-Identifier: Apache-2.0
// The exports that report their outcome: zarvo_select_printer and
// zarvo_print_rgb, beside setPrinter and sendByteListWithSettings, which do
// the same without a result. Nothing thrown inside reaches the caller.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "LibraryFixture.h"
#include "RasterHelpers.h"
#include "zarvo_mac.h"

namespace {

using zarvo::UsbError;
using zarvo::UsbResult;
using zarvo::fake::DeviceSpec;

// Drives the library's exports against a fake USB bus and compares three kinds of evidence: the
// returned status, the captured output and the library's globals. A test plugs in a device
// described by a DeviceSpec, lists and selects it directly or through selectPrinter, then prints a
// small raster through the print helper. What the fake device recorded, such as received bytes,
// transfers and claimed interfaces, shows what really reached it. Tests that loop over selection
// cases run SetUp again per case, because position 0 has to mean the device plugged in for that
// case.
bool contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

class StatusExportTest : public LibraryFixture {
  protected:
    // The captured output is handed over only when a caller passes a pointer; otherwise it is
    // swallowed. Height goes before width in the export's argument list, the same order the direct
    // calls in this file use.
    int32_t print(const Raster &raster, Captured *captured = nullptr)
    {
        int32_t status = 1;
        const Captured written = capture([&] {
            status = zarvo_print_rgb(raster.rgb.data(), raster.height, raster.width, 1, 12, 128);
        });
        if (captured != nullptr)
            *captured = written;
        return status;
    }

    const Raster label = Raster::filled(3, 40, 0);
};

} // namespace

TEST_F(StatusExportTest, SelectionReportsItsOutcomeAndSucceedsOnlyWhenAPrinterOpened)
{
    struct Case {
        const char *what;
        bool plugged;
        DeviceSpec spec;
        int32_t position;
        int32_t status;
    };
    DeviceSpec noPrinterInterface;
    // The assignment replaces the whole interface list, so this is the only interface the device
    // offers and selection has nothing suitable to claim.
    noPrinterInterface.interfaces = {DeviceSpec::printerInterface(3)};
    DeviceSpec held;
    // The device is still listed, but opening it fails, so this case gets past the table lookup
    // and fails one step later than the empty entry.
    held.openResult = UsbResult::failed(UsbError::exclusiveAccess, -4);
    const Case cases[] = {
        {"a printer", true, {}, 0, ZARVO_OK},
        {"an empty entry", false, {}, 3, ZARVO_SELECT_FAILED},
        {"a position outside the table", true, {}, 500, ZARVO_SELECT_FAILED},
        {"a device without a printer interface", true, noPrinterInterface, 0, ZARVO_SELECT_FAILED},
        {"a device held by another program", true, held, 0, ZARVO_SELECT_FAILED},
    };
    for (const Case &c : cases) {
        SetUp();
        if (c.plugged)
            bus->plugIn(c.spec);
        int32_t status = 1;
        const Captured captured = capture([&] {
            USBDevices();
            status = zarvo_select_printer(c.position, 640);
        });
        EXPECT_EQ(status, c.status) << c.what;
        // The head width is taken even when no printer could be opened, so 640 is expected in the
        // failing cases too.
        EXPECT_EQ(maxWidth, 640) << c.what;
        // Comparing two booleans checks both directions: the success line must be there on
        // ZARVO_OK and absent otherwise.
        EXPECT_EQ(contains(captured.out, "Printer Selection Succeed!"), c.status == ZARVO_OK)
            << c.what << ":\n"
            << captured.out;
        EXPECT_EQ(contains(captured.err, "No printer was selected"), c.status != ZARVO_OK)
            << c.what;

        // setPrinter does the same and only says so.
        SetUp();
        if (c.plugged)
            bus->plugIn(c.spec);
        const Captured old = capture([&] {
            USBDevices();
            setPrinter(c.position, 640);
        });
        EXPECT_EQ(contains(old.out, "Printer Selection Succeed!"), c.status == ZARVO_OK) << c.what;
        EXPECT_EQ(interface != nullptr, c.status == ZARVO_OK) << c.what;
    }
}

TEST_F(StatusExportTest, HeadWidthsBeyondTheStreamOrAnyHeadAreRefused)
{
    struct Case {
        int32_t headWidth;
        bool taken;
    };
    // The accepted range is 1 to 4096, tested at both ends and one step outside each. 2147483640
    // is the largest multiple of 8 an int32_t holds, a width that looks well formed but is close
    // enough to the limit for later arithmetic to overflow.
    const Case cases[] = {{1, true},          {384, true},        {4096, true},
                          {0, false},         {-1, false},        {4097, false},
                          {INT32_MAX, false}, {INT32_MIN, false}, {2147483640, false}};
    for (const Case &c : cases) {
        SetUp();
        auto printer = bus->plugIn({});
        int32_t status = 1;
        const Captured captured = capture([&] {
            USBDevices();
            status = zarvo_select_printer(0, c.headWidth);
        });
        EXPECT_EQ(status, c.taken ? ZARVO_OK : ZARVO_BAD_HEAD_WIDTH) << c.headWidth;
        // A refused width must not remain in maxWidth, where later prints would use it; the
        // default is found there instead.
        EXPECT_EQ(maxWidth, c.taken ? c.headWidth : ZARVO_DEFAULT_HEAD_WIDTH) << c.headWidth;
        if (!c.taken) {
            EXPECT_TRUE(contains(captured.err, "head width of " + std::to_string(c.headWidth) +
                                                   " dots is outside 1 to 4096"))
                << captured.err;
            // A printer is plugged in at position 0, so a null interface shows that the bad width
            // alone stopped the selection.
            EXPECT_EQ(interface, nullptr) << c.headWidth;
            EXPECT_FALSE(contains(captured.out, "Printer Selection Succeed!"));
            // setPrinter refuses it alike.
            capture([&] { setPrinter(0, c.headWidth); });
            EXPECT_EQ(maxWidth, ZARVO_DEFAULT_HEAD_WIDTH) << c.headWidth;
            continue;
        }
        // Twenty black pixels give rows exactly one head wide.
        const Raster twenty = Raster::filled(1, 20, 0);
        EXPECT_EQ(print(twenty), ZARVO_OK) << c.headWidth;
        // At one bit per dot a row of 4096 dots takes 512 bytes, so staying under 100 shows that
        // the row is not padded to the head width.
        EXPECT_LT(printer->received.size(), 100u) << c.headWidth;
    }
}

TEST_F(StatusExportTest, PrintReportsTheWriteAndTheNextJobArrivesWhole)
{
    DeviceSpec spec;
    // The first transfer takes 10 bytes and succeeds; the second takes 5 more and then times out.
    // Bytes moved by a failed transfer count as received, hence the 15 checked below.
    spec.scriptedTransfers = {{10, UsbResult::ok()}, {5, UsbResult::failed(UsbError::timeout, -7)}};
    auto printer = selectPrinter(spec);
    Captured captured;
    EXPECT_EQ(print(label, &captured), ZARVO_WRITE_TIMEOUT);
    EXPECT_TRUE(contains(captured.err, "the printer took no data in time")) << captured.err;

    // Paper loaded: the same printer takes the next job, all of it.
    const std::size_t before = printer->received.size();
    EXPECT_EQ(before, 15u);
    EXPECT_EQ(print(label), ZARVO_OK);
    // Only what came after the failed job is compared, so a leftover of that job sent ahead of the
    // new one would show as extra length.
    const std::vector<uint8_t> job(printer->received.begin() + static_cast<long>(before),
                                   printer->received.end());
    // The expected length is 59 + 42 = 101 bytes. This has to be an ASSERT, since back() on an
    // empty vector is undefined.
    ASSERT_EQ(job.size(), 59u + 3 * 14);
    EXPECT_EQ(job.back(), 0x0A);
}

TEST_F(StatusExportTest, AVanishedPrinterIsReleasedAndLaterPrintsSayNoPrinter)
{
    auto printer = selectPrinter();
    // The device goes away after selection, so the library still holds it open and learns of the
    // loss only from the write.
    bus->unplug(printer);
    // The first print meets the dead device and gives it up; the second finds nothing open. The
    // two codes therefore differ although the cause is the same.
    EXPECT_EQ(print(label), ZARVO_WRITE_DEVICE_GONE);
    EXPECT_EQ(interface, nullptr);
    EXPECT_EQ(printer->claimedInterfaces, 0);
    Captured captured;
    EXPECT_EQ(print(label, &captured), ZARVO_WRITE_NO_PRINTER);
    EXPECT_TRUE(contains(captured.err, "No printer is open")) << captured.err;
}

TEST_F(StatusExportTest, TallRastersAreRefusedBeforeAnythingIsReservedOrRead)
{
    // Far more rows than the few pixels given: the stream they would need is
    // known to be too long before a single pixel is read.
    const Raster few = Raster::filled(1, 20, 0);
    struct Case {
        int32_t height;
        int32_t width;
    };
    // INT32_MAX rows of 20 pixels overflow 32-bit arithmetic, and with a width of 0 the row count
    // alone must cause the refusal. The last case needs no overflow: at only 9 bytes a row,
    // 30000000 rows make 270000000 bytes, above the limit of 268435456.
    const Case cases[] = {{INT32_MAX, 20}, {INT32_MAX, 0}, {INT32_MAX, 5000}, {30000000, 20}};
    for (const Case &c : cases) {
        auto printer = selectPrinter();
        int32_t status = 1;
        const Captured captured = capture([&] {
            sendByteListWithSettings(few.rgb.data(), c.height, c.width, 1, 12, 128);
            status = zarvo_print_rgb(few.rgb.data(), c.height, c.width, 1, 12, 128);
        });
        EXPECT_EQ(status, ZARVO_JOB_TOO_LARGE) << c.height << " x " << c.width;
        // Both exports ran in the capture above, so an empty transfer list covers the one without
        // a result as well.
        EXPECT_TRUE(printer->transfers.empty());
        EXPECT_TRUE(contains(captured.err, "beyond the 268435456 bytes a job may take"))
            << captured.err;
    }
    // The library still prints afterwards.
    EXPECT_EQ(print(label), ZARVO_OK);
}

TEST_F(StatusExportTest, NothingThrownInsideReachesTheCaller)
{
    DeviceSpec spec;
    // The exception starts in the fake's transfer, deep inside the write, so it has to pass
    // through the job's cleanup before the export turns it into a status.
    spec.transfersThrow = true;
    auto printer = selectPrinter(spec);
    Captured captured;
    EXPECT_EQ(print(label, &captured), ZARVO_INTERNAL_ERROR);
    EXPECT_TRUE(contains(captured.err, "zarvo_print_rgb failed: std::bad_alloc")) << captured.err;
    // The job buffer must be given up on the exception path too, not only after a normal return.
    EXPECT_EQ(dataVect, nullptr);

    // Both calls must reach the throwing transfer again, so this also relies on the first failure
    // having left the printer open; otherwise the status would report that no printer is open.
    int32_t status = 1;
    captured = capture([&] {
        sendByteListWithSettings(label.rgb.data(), label.height, label.width, 1, 12, 128);
        const uint8_t byte = 0;
        status = sendToPrinter(&byte, 1);
    });
    EXPECT_EQ(status, ZARVO_INTERNAL_ERROR);
    // This export returns nothing, so the message is the only sign that the exception was caught.
    EXPECT_TRUE(contains(captured.err, "sendByteListWithSettings failed: std::bad_alloc"))
        << captured.err;
    EXPECT_TRUE(contains(captured.err, "sendToPrinter failed")) << captured.err;
}
