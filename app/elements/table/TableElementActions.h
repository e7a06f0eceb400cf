// SPDX-License-Identifier: Apache-2.0
#pragma once

// The table kind's part in the label screen and canvas: add, remove, resize,
// the editing panel, and the touch-down, tap and long press on its cells
// (see registerElementActions).
void registerTableElementActions();
