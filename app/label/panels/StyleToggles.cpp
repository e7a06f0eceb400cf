// SPDX-License-Identifier: Apache-2.0
#include "label/panels/StyleToggles.h"

#include "label/CommonFunctionProvider.h"

// Stores the new state as the last chosen one before the toggle on element i runs. Underline and
// strike-through pass both columns, since setting one can affect the other.
void pressStyleToggle(CommonFunctionProvider &common, int button, bool checked,
                      const TextStyleColumns &columns, int i)
{
    switch (button) {
    case 0:
        common.lastBold = checked;
        common.toggleBold(columns.bold, i);
        break;
    case 1:
        common.lastItalic = checked;
        common.toggleItalic(columns.italic, i);
        break;
    case 2:
        common.lastUnderline = checked;
        common.toggleTextUnderline(columns.underline, columns.strikeThrough, i);
        break;
    // Any number other than 0, 1 or 2 ends up here.
    default:
        common.lastStrikeThrough = checked;
        common.toggleStrikeThrough(columns.underline, columns.strikeThrough, i);
        break;
    }
}
