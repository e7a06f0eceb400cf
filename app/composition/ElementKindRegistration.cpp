// SPDX-License-Identifier: Apache-2.0
#include "composition/ElementKindRegistration.h"

#include "elements/barcode/BarcodeWidgetClass.h"
#include "elements/emoji/EmojiWidgetClass.h"
#include "elements/image/ElementPictureDecoding.h"
#include "elements/image/ImagesWidgetClass.h"
#include "elements/qrcode/QrcodeWidgetClass.h"
#include "elements/shape/ShapeWidgetClass.h"
#include "elements/table/TableWidgetClass.h"
#include "elements/text/TextWidgetClass.h"
#include "label/NewElementPlacement.h"
#include "label/model/LabelModel.h"

void registerElementKinds()
{
    registerTextElementView();
    registerBarcodeElementView();
    registerQrcodeElementView();
    registerShapeElementView();
    registerTableElementView();
    registerImageElementView();
    registerEmojiElementView();
    registerElementPictureDecoding();
    LabelModel::registerNewElementPlacement(&newElementPlace);
}
