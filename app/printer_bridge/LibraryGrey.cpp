// SPDX-License-Identifier: Apache-2.0
#include "printer_bridge/LibraryGrey.h"

// Adds in this fixed order, then drops the fraction: 127.9 becomes 127.
int libraryGrey(int red, int green, int blue)
{
    return static_cast<int>((red * 0.3 + green * 0.59) + blue * 0.11);
}
