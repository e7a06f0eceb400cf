// SPDX-License-Identifier: Apache-2.0
// The image kind's core part, registered when the core library loads.
#include "elements/image/ElementPictureDecoding.h"
#include "elements/image/ImagesWidgetClass.h"
#include "label/ElementKindRegistrars.h"
#include "label/model/LabelModel.h"
#include "records/ElementRecordRules.h"

namespace {

using W = WidgetContainerModelClass;

ElementRecordRules imageRecordRules()
{
    ElementRecordRules rules;
    rules.bindings = {
        {"imageCodes", &W::contentData},
        {"imageOffsets", OffsetColumn{}},
        {"updateImageSize", &W::widthSize},
        {"imageCodesContainerRotations", &W::rotation, false, 0.0},
    };
    // An image whose picture was never chosen is not kept.
    rules.isWritten = [](const LabelModel &model, qsizetype i) {
        return model.image.imageCodes[i] != kImagePlaceholderPath;
    };
    return rules;
}

// The kind's view, the decoder of its pictures and its template rules.
void registerImageElementKind()
{
    registerImageElementView();
    registerElementPictureDecoding();
    registerElementRecordRules(ElementKind::Image, imageRecordRules());
}

[[maybe_unused]] const bool kindRegistered =
    addElementKindRegistrar(ElementKindPart::Core, &registerImageElementKind);

} // namespace
