// SPDX-License-Identifier: Apache-2.0
#include "elements/image/ImageElementActions.h"

#include "elements/image/ImageTakeProvider.h"
#include "label/ElementKindActions.h"
#include "label/ElementKindRegistrars.h"
#include "printer_bridge/PictureProblemTexts.h"
#include "shell/DLoaders.h"
#include "shell/DTexts.h"
#include "shell/Providers.h"

#include <QPointer>
#include <QWidget>

namespace {

// What the user is told when a choice placed no picture; cancelling says
// nothing.
void tellOutcome(QWidget *screen, const ImagePickOutcome &outcome)
{
    switch (outcome.kind) {
    case ImagePickOutcome::Kind::Refused:
        // Only a refused picture carries a reason found by the file checks, so only this toast has
        // a second text.
        DLoaders::showErrorToast(screen, DTexts().imageCannotBeOpened(),
                                 pictureFileErrorText(outcome.picture));
        return;
    case ImagePickOutcome::Kind::ChooserFailed:
    case ImagePickOutcome::Kind::OutOfRange:
        DLoaders::showErrorToast(screen, DTexts().imageCannotBeOpened());
        return;
    case ImagePickOutcome::Kind::Placed:
    case ImagePickOutcome::Kind::Cancelled:
        return;
    }
}

// Connects the generic element actions to the image provider. Each lambda fetches the provider
// when it is called, so building the table does not need one yet.
ElementKindActions imageActions()
{
    ElementKindActions actions;
    actions.state = []() -> ObservableState & { return Providers::imageTakeProvider(); };
    actions.add = [](QWidget *screen) {
        ImageTakeProvider &images = Providers::imageTakeProvider();
        // The answer comes only after the user has chosen and the file was checked. The screen may
        // be gone by then, in which case the pointer is null and no toast is shown.
        const QPointer<QWidget> target(screen);
        images.generateImageCode(screen).then(&images, [target](const ImagePickOutcome &outcome) {
            if (target)
                tellOutcome(target, outcome);
        });
    };
    actions.remove = [](int i) { Providers::imageTakeProvider().deleteImageCode(i); };
    // The arguments swap places here: the action passes index then delta, the provider takes delta
    // then index.
    actions.resize = [](int i, QPointF delta) {
        Providers::imageTakeProvider().handleResizeGesture(delta, i);
    };
    return actions;
}

} // namespace

void registerImageElementActions()
{
    registerElementKindActions(ElementKind::Image, imageActions());
}

namespace {

// The variable exists for its initialiser, which enters the registrar while static objects are set
// up. Its value is not read, hence the attribute.
[[maybe_unused]] const bool actionsRegistered =
    addElementKindRegistrar(ElementKindPart::Interface, &registerImageElementActions);

} // namespace
