// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "shell/ObservableState.h"

#include <QString>

// What the label screen follows of template storage, whose state object
// derives from this class; the screen looks it up through it in the state
// registry (AppStateRegistry::current().get<TemplateStorageState>()). A
// change is a template loaded or the saved templates listed anew.
class TemplateStorageState : public ObservableState {
    Q_OBJECT
  public:
    using ObservableState::ObservableState;

    // The name of the saved template of that id; empty when there is none.
    virtual QString templateName(int templateId) const = 0;

  signals:
    // A save or an update has taken the label as it is now …
    void savingLabel();
    // … and that label is now in the database, as the template of that id.
    void labelSaved(int templateId);
};
