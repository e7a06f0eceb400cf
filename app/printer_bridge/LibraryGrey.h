// SPDX-License-Identifier: Apache-2.0
#pragma once

// The printer library's grey value of one pixel: (R × 0.3 + G × 0.59) +
// B × 0.11 in double arithmetic, truncated to an integer; a dot prints when
// it is below the contrast. Whoever computes it must build LibraryGrey.cpp
// without fused multiply-adds (-ffp-contract=off), as the library does.
int libraryGrey(int red, int green, int blue);
