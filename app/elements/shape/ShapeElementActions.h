// SPDX-License-Identifier: Apache-2.0
#pragma once

// The shape kind's part in the label screen and canvas: add, remove,
// resize and the editing panel (see registerElementActions).
void registerShapeElementActions();
