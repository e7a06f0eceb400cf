// SPDX-License-Identifier: Apache-2.0
#include "composition/ElementKindRegistration.h"

#include "label/ElementKindRegistrars.h"
#include "label/NewElementPlacement.h"
#include "label/model/LabelModel.h"

// Hands LabelModel the placement as a function pointer, so the model calls it without naming it.
void registerElementKinds()
{
    runElementKindRegistrars(ElementKindPart::Core);
    LabelModel::registerNewElementPlacement(&newElementPlace);
}
