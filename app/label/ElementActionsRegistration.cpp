// SPDX-License-Identifier: Apache-2.0
#include "label/ElementKindActions.h"

#include "label/ElementKindRegistrars.h"
#include "label/ElementKindRegistration.h"

// Forwards to the two registration steps, core parts before interface parts, for all kept
// registrars.
void registerElementActions()
{
    registerElementKinds();
    runElementKindRegistrars(ElementKindPart::Interface);
}
