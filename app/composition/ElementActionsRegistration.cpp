// SPDX-License-Identifier: Apache-2.0
#include "composition/ElementActionsRegistration.h"

#include "composition/ElementKindRegistration.h"
#include "label/ElementKindRegistrars.h"

// Works in two passes, the core parts before the interface parts, over the same registrars.
void registerElementActions()
{
    registerElementKinds();
    runElementKindRegistrars(ElementKindPart::Interface);
}
