// SPDX-License-Identifier: Apache-2.0
#include "composition/ElementActionsRegistration.h"

#include "composition/ElementKindRegistration.h"
#include "elements/barcode/BarcodeElementActions.h"
#include "elements/emoji/EmojiElementActions.h"
#include "elements/image/ImageElementActions.h"
#include "elements/qrcode/QrcodeElementActions.h"
#include "elements/shape/ShapeElementActions.h"
#include "elements/table/TableElementActions.h"
#include "elements/text/TextElementActions.h"
#include "label/ElementKindActions.h"

void registerElementActions()
{
    registerElementKinds();
    registerTextElementActions();
    registerBarcodeElementActions();
    registerQrcodeElementActions();
    registerShapeElementActions();
    registerTableElementActions();
    registerImageElementActions();
    registerEmojiElementActions();
}
