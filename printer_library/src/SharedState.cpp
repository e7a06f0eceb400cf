// SPDX-License-Identifier: Apache-2.0
// The state the exports share, at its values at load.
#include "zarvo_mac.h"

extern "C" {
int32_t rData = -1;
int32_t maxWidth = ZARVO_DEFAULT_HEAD_WIDTH;
struct zarvo_usb_interface *interface = nullptr;
struct zarvo_usb_device *dev = nullptr;
uint16_t productIds[ZARVO_DEVICE_TABLE_SIZE] = {};
struct zarvo_device_record devices[ZARVO_DEVICE_TABLE_SIZE] = {};
uint8_t *dataVect = nullptr;
int32_t sizeVect = 0;
}
