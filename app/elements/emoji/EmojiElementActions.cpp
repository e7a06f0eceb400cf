// SPDX-License-Identifier: Apache-2.0
#include "elements/emoji/EmojiElementActions.h"

#include "elements/emoji/EmojiAlertDialogContainer.h"
#include "elements/emoji/EmojiProvider.h"
#include "label/ElementKindActions.h"
#include "label/ElementKindRegistrars.h"
#include "shell/Providers.h"

namespace {

// Connects the icon element kind to the label screen through a table of callbacks, each looking up
// the shared provider when it is called. Adding opens the dialog; removing and resizing go
// straight to the provider.
ElementKindActions emojiActions()
{
    ElementKindActions actions;
    actions.state = []() -> ObservableState & { return Providers::emojiProvider(); };
    actions.add = [](QWidget *screen) { (new EmojiAlertDialogContainer(screen))->open(); };
    actions.remove = [](int i) { Providers::emojiProvider().deleteEmojiItems(i); };
    actions.resize = [](int i, QPointF delta) {
        Providers::emojiProvider().handleResizeGesture(delta, i);
    };
    return actions;
}

} // namespace

void registerEmojiElementActions()
{
    registerElementKindActions(ElementKind::Emoji, emojiActions());
}

namespace {

// The variable exists for its initialiser, which hands over the registrar during static
// initialisation, without a call from elsewhere.
[[maybe_unused]] const bool actionsRegistered =
    addElementKindRegistrar(ElementKindPart::Interface, &registerEmojiElementActions);

} // namespace
