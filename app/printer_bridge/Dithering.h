// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "printer_bridge/LibraryGrey.h"
#include "printer_bridge/PrintRaster.h"

// Reduces a page of red, green and blue values to black (0, 0, 0) and white
// (255, 255, 255) by Floyd–Steinberg error diffusion, rows from the top and
// each row from the left. It starts from the grey value the printer library
// uses, (R × 0.3 + G × 0.59) + B × 0.11 in double arithmetic truncated to an
// integer, so a page the library then thresholds prints as diffused here:
// black stays black and white stays white at every contrast from 1 to 250.
// A grey below 128 after the diffused error is added prints black.
void ditherToBlackAndWhite(PixelList &pixels, int width, int height);
