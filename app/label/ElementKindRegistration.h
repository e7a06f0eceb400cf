// SPDX-License-Identifier: Apache-2.0
#pragma once

// Registers every element kind's core part again: its view with the label
// drawing, the decoder of the pictures that image and icon elements show,
// and the rules of its template rows. Each kind registers these itself when
// the core library loads (ElementKindRegistrars.h), so a label is drawn and
// kept whole wherever it is used; calling this puts back what a test
// replaced and otherwise changes nothing.
void registerElementKinds();
