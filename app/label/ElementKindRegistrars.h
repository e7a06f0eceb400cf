// SPDX-License-Identifier: Apache-2.0
#pragma once

// Each element kind registers its parts from its own folder, when the
// library holding them loads:
//
//   [[maybe_unused]] const bool registered =
//       addElementKindRegistrar(ElementKindPart::Core, &registerTextElementKind);
//
// The core part (its view, its template rules) is in the core library, the
// interface part (its actions, its state object, its print check) in the
// interface library; so wherever a library is loaded, every kind is known
// to it without a list of kinds anywhere. registerElementKinds and
// registerElementActions run the registrations again, which puts back
// whatever a test replaced.
enum class ElementKindPart { Core, Interface };

// Keeps the registration and runs it at once. Returns true, for the
// initializer that calls it.
bool addElementKindRegistrar(ElementKindPart part, void (*registrar)());
// Runs every kept registration of the part again, in the order kept.
void runElementKindRegistrars(ElementKindPart part);
