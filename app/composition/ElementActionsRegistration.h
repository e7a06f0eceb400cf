// SPDX-License-Identifier: Apache-2.0
#pragma once

// Registers every kind's core part (registerElementKinds) and its interface
// part: actions, panel, state object, print check, as each kind's folder
// declares them (ElementKindRegistrars.h). Called once at start by AppEntry,
// and by the tests that drive the label screen.
void registerElementActions();
