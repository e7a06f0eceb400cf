// SPDX-License-Identifier: Apache-2.0
// Listing the attached USB devices, opening one as the printer and writing
// command streams to it. Results go to the shared state of zarvo_mac.h;
// diagnostics to standard output and standard error.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "zarvo_mac.h"

namespace zarvo::transport {

// At most this many devices are listed, so the 0 that ends productIds fits.
constexpr int maxListedDevices = ZARVO_DEVICE_TABLE_SIZE - 1;
// The time one bulk transfer (at most 64 KiB) may take before the write fails.
constexpr std::chrono::milliseconds defaultWriteTimeout{10000};

// USBDevices: fills `devices` and `productIds`; returns productIds.
uint16_t *listDevices();
// The product ids of `productIds` as "0483, 5740".
std::string productIdText();
// PtinterInitialize: 0 when the printer at `position` was opened, else -1.
int32_t openPrinterAt(int32_t position);
// DeviceAdded: opens each device of `matching` as the printer.
void openMatchingDevices(zarvo_usb_iterator *matching);
// FindInterfaces for the open printer's device.
int32_t findInterfaces(zarvo_usb_device *device);
// sendToPrinter: writes the whole buffer to pipe 2; 0 or a ZARVO_WRITE_ code.
int32_t writeToPrinter(const uint8_t *bytes, uint64_t length);
// clearDataPrinterSend: releases the open printer.
void releasePrinter();

// Handles arrivals of the selected printer that the USB stack has pending.
void serviceArrivals();
// Drops the arrival registration of the latest selection.
void forgetArrivals();

// Tests: a shorter write timeout, and the state at load.
void setWriteTimeout(std::chrono::milliseconds timeout);
void resetToLoadState();

} // namespace zarvo::transport
