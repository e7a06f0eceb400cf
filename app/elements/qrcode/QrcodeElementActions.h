// SPDX-License-Identifier: Apache-2.0
#pragma once

// The QR code kind's part in the label screen and canvas: add, remove,
// resize and the editing panel (see registerElementActions).
void registerQrcodeElementActions();
