// SPDX-License-Identifier: Apache-2.0
#pragma once

// Registers every kind's views (registerElementKinds) and actions: one line
// per kind in ElementActionsRegistration.cpp. Called once at start by
// AppEntry, and by the tests that drive the label screen.
void registerElementActions();
