// SPDX-License-Identifier: Apache-2.0
#pragma once

// Registers the view of every element kind with the label drawing (one line
// per kind in ElementKindRegistration.cpp), the decoder of the pictures
// that image and icon elements show, so a label is drawn whole wherever it
// is drawn, and the placement of new elements by their drawn boxes. Called once at start, and by
// the command line, the tests and the tools that draw labels; calling it again changes nothing.
void registerElementKinds();
