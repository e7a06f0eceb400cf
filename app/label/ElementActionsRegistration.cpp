#include "label/ElementKindActions.h"

#include "elements/text/TextElementActions.h"
#include "label/ElementKindRegistration.h"

void registerElementActions()
{
    registerElementKinds();
    registerTextElementActions();
}
