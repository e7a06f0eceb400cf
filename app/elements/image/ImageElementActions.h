// SPDX-License-Identifier: Apache-2.0
#pragma once

// The image kind's part in the label screen and canvas: add with the image
// chooser, remove and resize (see registerElementActions).
void registerImageElementActions();
