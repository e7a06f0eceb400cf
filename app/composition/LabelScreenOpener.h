// SPDX-License-Identifier: Apache-2.0
#pragma once

// Lets the New Label page's Create open the label screen; called once at start.
void installLabelScreenOpener();
