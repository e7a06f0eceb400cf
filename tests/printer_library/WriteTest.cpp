// SPDX-License-Identifier: Apache-2.0
// Writing a stream to pipe 2: the whole stream exactly once however the
// transfers split it, and failed writes that keep the printer for the next
// job unless it is gone.
#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "LibraryFixture.h"
#include "zarvo_mac.h"

namespace {

using zarvo::UsbError;
using zarvo::UsbResult;
using zarvo::fake::DeviceSpec;
using zarvo::fake::TransferOutcome;

// Sends known byte streams through sendToPrinter to a fake device that splits or fails transfers
// as scripted, then compares what the device received with what was sent. The scripts use
// pieceSizes for how much a transfer takes and scriptedTransfers for exact byte counts and
// results. After a failure the tests look at the library's globals and the device's own counters
// to see whether the printer was kept or released, and then write again.
std::vector<uint8_t> someStream(std::size_t length)
{
    std::vector<uint8_t> bytes(length);
    // The bytes count up from 7 and wrap after 255, so index 249 holds 0. A lost, repeated or
    // swapped piece therefore usually changes the values that follow, and not only the length.
    std::iota(bytes.begin(), bytes.end(), uint8_t{7});
    return bytes;
}

class WriteTest : public LibraryFixture {
  protected:
    // The status starts at 1 because 0 means success, so a call that assigns nothing cannot pass.
    // Output is swallowed unless the caller asks for it.
    int32_t write(const std::vector<uint8_t> &bytes, Captured *captured = nullptr)
    {
        int32_t status = 1;
        const Captured written =
            capture([&] { status = sendToPrinter(bytes.data(), bytes.size()); });
        if (captured != nullptr)
            *captured = written;
        return status;
    }

    // Null globals alone would also fit a leaked handle, so the device's own counts of open
    // handles and claimed interfaces are checked as well.
    void expectReleased(const std::shared_ptr<zarvo::fake::DeviceState> &device)
    {
        EXPECT_EQ(dev, nullptr);
        EXPECT_EQ(interface, nullptr);
        EXPECT_EQ(device->openHandles, 0);
        EXPECT_EQ(device->claimedInterfaces, 0);
    }
};

} // namespace

TEST_F(WriteTest, PiecesOfAnySizeDeliverTheStreamOnce)
{
    // A fixed seed gives the same sizes on every run with the same standard library, so a failing
    // round can be repeated.
    std::mt19937 random(20240601);
    std::uniform_int_distribution<std::size_t> pieceSize(1, 512);
    for (int round = 0; round < 20; ++round) {
        SetUp();
        DeviceSpec spec;
        // Sixteen pieces of at most 512 bytes cover no more than 8192 bytes, while a stream may
        // have 20000, so long streams go on past the end of this list.
        for (int i = 0; i < 16; ++i)
            spec.pieceSizes.push_back(pieceSize(random));
        auto printer = selectPrinter(spec);
        const std::vector<uint8_t> stream =
            someStream(std::uniform_int_distribution<std::size_t>(1, 20000)(random));
        EXPECT_EQ(write(stream), 0);
        EXPECT_EQ(printer->received, stream);
        // No piece is larger than 512 bytes, so 20000 bytes need at least 39 transfers. This
        // confirms that the stream really was split.
        EXPECT_GE(printer->transfers.size(), stream.size() / 512);
        // The length stays readable after the write although the buffer itself has been given up.
        EXPECT_EQ(sizeVect, static_cast<int32_t>(stream.size()));
        EXPECT_EQ(dataVect, nullptr);
        EXPECT_NE(interface, nullptr);
    }
}

TEST_F(WriteTest, FailedWritesKeepThePrinterForTheNextJobUnlessItIsGone)
{
    struct Case {
        const char *what;
        std::vector<TransferOutcome> transfers;
        int32_t status;
        const char *reason;
        int clearedHalts; // the pipe is cleared after a timeout and a stall
        bool released;
    };
    const UsbResult timeout = UsbResult::failed(UsbError::timeout, -7);
    const UsbResult stall = UsbResult::failed(UsbError::stall, -9);
    // Bytes moved by a failing transfer count: 100 + 20 gives the 120 in the first message and 10
    // + 10 the 20 in the second. The first stall is cleared and the write resumes; the second ends
    // it but is cleared as well, hence 2. A successful transfer of 0 bytes must count as a
    // failure, or the write could loop without end.
    const Case cases[] = {
        {"a timeout after part of the stream",
         {{100, UsbResult::ok()}, {20, timeout}},
         ZARVO_WRITE_TIMEOUT,
         "after 120 of 1000 bytes: the printer took no data in time",
         1,
         false},
        {"a second stall",
         {{10, stall}, {10, stall}},
         ZARVO_WRITE_STALLED,
         "after 20 of 1000 bytes: the pipe stalled twice",
         2,
         false},
        {"an I/O error",
         {{0, UsbResult::failed(UsbError::other, -1)}},
         ZARVO_WRITE_FAILED,
         "the transfer failed",
         0,
         false},
        {"a transfer that moves nothing",
         {{0, UsbResult::ok()}},
         ZARVO_WRITE_FAILED,
         "the transfer failed",
         0,
         false},
        {"a vanished device",
         {{0, UsbResult::failed(UsbError::noDevice, -4)}},
         ZARVO_WRITE_DEVICE_GONE,
         "the printer is gone",
         0,
         true},
    };
    for (const Case &c : cases) {
        SetUp();
        DeviceSpec spec;
        spec.scriptedTransfers.assign(c.transfers.begin(), c.transfers.end());
        auto printer = selectPrinter(spec);
        Captured captured;
        EXPECT_EQ(write(someStream(1000), &captured), c.status) << c.what;
        EXPECT_NE(captured.err.find(c.reason), std::string::npos) << c.what << ": " << captured.err;
        EXPECT_EQ(printer->clearedHalts, c.clearedHalts) << c.what;
        EXPECT_EQ(dataVect, nullptr) << c.what;
        if (c.released) {
            expectReleased(printer);
            // After a release the next write must say that no printer is open and not use the old
            // handle.
            EXPECT_EQ(write(someStream(10)), ZARVO_WRITE_NO_PRINTER) << c.what;
            continue;
        }
        EXPECT_NE(captured.err.find("The printer stays selected"), std::string::npos) << c.what;
        EXPECT_NE(interface, nullptr) << c.what;
        // The claim is still held exactly once: neither dropped by the failure nor taken again.
        EXPECT_EQ(printer->claimedInterfaces, 1) << c.what;
        // The next job, once the printer takes data again, arrives whole.
        const std::size_t before = printer->received.size();
        const std::vector<uint8_t> next = someStream(700);
        EXPECT_EQ(write(next), 0) << c.what;
        EXPECT_EQ(std::vector<uint8_t>(printer->received.begin() + static_cast<long>(before),
                                       printer->received.end()),
                  next)
            << c.what;
    }
}

TEST_F(WriteTest, OneStallIsClearedAndTheWriteGoesOn)
{
    DeviceSpec spec;
    // The stalled transfer still delivered 300 bytes, so the write must resume at offset 300 and
    // send the other 700. Starting over would deliver those 300 twice.
    spec.scriptedTransfers = {{300, UsbResult::failed(UsbError::stall, -9)}};
    auto printer = selectPrinter(spec);
    const std::vector<uint8_t> stream = someStream(1000);
    EXPECT_EQ(write(stream), 0);
    EXPECT_EQ(printer->clearedHalts, 1);
    EXPECT_EQ(printer->received, stream);
}

TEST_F(WriteTest, UnpluggedPrinterFailsAndComesBackWhenPluggedIn)
{
    auto printer = selectPrinter();
    bus->unplug(printer);
    EXPECT_EQ(write(someStream(50)), ZARVO_WRITE_DEVICE_GONE);
    expectReleased(printer);

    // Nothing in the test lists or selects again after this, so the library has to open the
    // returning printer by itself. It is a new device object, and the stream must arrive there.
    auto again = bus->plugIn({});
    const std::vector<uint8_t> stream = someStream(50);
    EXPECT_EQ(write(stream), 0);
    EXPECT_EQ(again->received, stream);
}

TEST_F(WriteTest, WritesThatCannotStart)
{
    Captured captured;
    EXPECT_EQ(write(someStream(10), &captured), ZARVO_WRITE_NO_PRINTER);
    // The whole error output is compared, so any additional message fails the test.
    EXPECT_EQ(captured.err, "No printer is open; nothing was written.\n");

    auto printer = selectPrinter();
    EXPECT_EQ(sendToPrinter(nullptr, 5), ZARVO_WRITE_BAD_BUFFER);
    // A null buffer is an error only when bytes are announced; an empty write succeeds without any
    // transfer.
    EXPECT_EQ(sendToPrinter(nullptr, 0), 0);
    EXPECT_TRUE(printer->transfers.empty());

    SetUp();
    DeviceSpec onePipe;
    // Data goes to pipe 2, the second endpoint, which this removes.
    onePipe.interfaces[0].endpoints.resize(1);
    selectPrinter(onePipe);
    EXPECT_EQ(write(someStream(10)), ZARVO_WRITE_NO_PIPE);

    SetUp();
    DeviceSpec inwardPipe;
    // The second endpoint exists here but carries data towards the host, so its presence alone
    // must not be enough.
    inwardPipe.interfaces[0].endpoints[1].direction = zarvo::pipe::in;
    selectPrinter(inwardPipe);
    EXPECT_EQ(write(someStream(10)), ZARVO_WRITE_NO_PIPE);
}
