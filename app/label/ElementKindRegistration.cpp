// SPDX-License-Identifier: Apache-2.0
#include "label/ElementKindRegistration.h"

#include "label/ElementKindRegistrars.h"

// Puts the core registrations back by rerunning their kept registrars.
void registerElementKinds()
{
    runElementKindRegistrars(ElementKindPart::Core);
}
