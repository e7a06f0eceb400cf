// SPDX-License-Identifier: Apache-2.0
#pragma once

// The icon kind's part in the label screen and canvas: the icon dialog,
// remove and resize (see registerElementActions).
void registerEmojiElementActions();
