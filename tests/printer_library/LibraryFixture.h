// SPDX-License-Identifier: Apache-2.0
// Puts the printer library back in its state at load, on an in-memory USB
// bus that the test fills with devices.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeUsbStack.h"
#include "transport/PrinterTransport.h"
#include "usb/UsbStack.h"

class LibraryFixture : public ::testing::Test {
  protected:
    void SetUp() override
    {
        zarvo::transport::resetToLoadState();
        bus = std::make_shared<zarvo::fake::FakeBus>();
        zarvo::installUsbStack(std::make_unique<zarvo::fake::FakeUsbStack>(bus));
    }

    void TearDown() override
    {
        zarvo::transport::resetToLoadState();
        zarvo::installUsbStack(
            std::make_unique<zarvo::fake::FakeUsbStack>(std::make_shared<zarvo::fake::FakeBus>()));
    }

    // A device with these ids, listed and selected as the printer.
    std::shared_ptr<zarvo::fake::DeviceState> selectPrinter(zarvo::fake::DeviceSpec spec = {},
                                                            int32_t headWidth = 832);

    std::shared_ptr<zarvo::fake::FakeBus> bus;
};

// Standard output and standard error of one call, captured.
struct Captured {
    std::string out;
    std::string err;
};

template <typename Call> Captured capture(Call call)
{
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    call();
    Captured captured;
    captured.out = ::testing::internal::GetCapturedStdout();
    captured.err = ::testing::internal::GetCapturedStderr();
    return captured;
}
