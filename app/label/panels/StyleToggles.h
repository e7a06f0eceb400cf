// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/ModelColumn.h"

class CommonFunctionProvider;

// The style lists of a kind's text: bold, italic, underline, strike-through.
struct TextStyleColumns {
    ModelColumn<bool> &bold;
    ModelColumn<bool> &italic;
    ModelColumn<bool> &underline;
    ModelColumn<bool> &strikeThrough;
};

// A press on style toggle `button` (0 bold, 1 italic, 2 underline, 3
// strike-through) of element i, as the text and barcode panels share it: the
// new state becomes the last chosen one and is applied by the shared rules
// (underline and strike-through exclude each other).
void pressStyleToggle(CommonFunctionProvider &common, int button, bool checked,
                      const TextStyleColumns &columns, int i);
