// SPDX-License-Identifier: Apache-2.0
#pragma once

// Registers the view of every element kind with the label drawing: one line
// per kind in ElementKindRegistration.cpp. Called once at start, and by the
// tests and tools that draw labels; calling it again changes nothing.
void registerElementKinds();
