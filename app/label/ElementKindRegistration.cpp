#include "label/ElementKindRegistration.h"

#include "elements/text/TextWidgetClass.h"

void registerElementKinds()
{
    registerTextElementView();
}
