// SPDX-License-Identifier: Apache-2.0
#include "elements/text/TextElementActions.h"

#include "elements/text/TextDataInputContainer.h"
#include "elements/text/TextEditingProvider.h"
#include "label/ElementKindActions.h"
#include "label/ElementKindRegistrars.h"
#include "shell/LanguageProvider.h"
#include "shell/Providers.h"

namespace {

// Connects the text kind to the generic element interface through a table of callbacks. The state,
// add, remove and resize callbacks fetch the shared provider when they run, not when the table is
// built, so registering the table does not touch the providers. createPanel instead builds a new
// panel under the given parent.
ElementKindActions textActions()
{
    ElementKindActions actions;
    actions.state = []() -> ObservableState & { return Providers::textEditingProvider(); };
    actions.add = [](QWidget *) {
        TextEditingProvider &texts = Providers::textEditingProvider();
        texts.setShowTextEditingWidget();
        texts.generateTextCode(Providers::languageProvider().locale());
    };
    actions.remove = [](int i) { Providers::textEditingProvider().deleteTextCode(i); };
    actions.resize = [](int i, QPointF delta) {
        Providers::textEditingProvider().handleResizeGesture(delta, i);
    };
    actions.createPanel = [](QWidget *parent) -> QWidget * {
        return new TextDataInputContainer(parent);
    };
    return actions;
}

} // namespace

void registerTextElementActions()
{
    registerElementKindActions(ElementKind::Text, textActions());
}

namespace {

// Initialising this constant is what hands over the registrar; nothing reads the value, hence
// maybe_unused.
[[maybe_unused]] const bool actionsRegistered =
    addElementKindRegistrar(ElementKindPart::Interface, &registerTextElementActions);

} // namespace
