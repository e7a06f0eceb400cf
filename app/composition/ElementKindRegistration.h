// SPDX-License-Identifier: Apache-2.0
#pragma once

// Registers every element kind's core part again (its view with the label
// drawing, the decoder of the pictures that image and icon elements show,
// the rules of its template rows) and the placement of new elements by their
// drawn boxes. Each kind registers its own part when the core library loads
// (ElementKindRegistrars.h), so a label is drawn and kept whole wherever it
// is used; calling this puts back what a test replaced and otherwise changes
// nothing.
void registerElementKinds();
