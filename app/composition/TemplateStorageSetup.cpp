// SPDX-License-Identifier: Apache-2.0
#include "composition/TemplateStorageSetup.h"

#include "label/screen/LabelScreenHooks.h"
#include "shell/AppStateRegistry.h"
#include "templates/SaveFunctionProvider.h"
#include "templates/SaveInputDialog.h"
#include "templates/TemplateDatabaseHelper.h"
#include "templates/TemplateToasts.h"

#include <QApplication>
#include <QPointer>

// Opens the database first, then registers two hooks for the label screen: the save dialog and a
// loader that takes a template id. Loading runs asynchronously, and its outcome is reported in a
// toast.
void installTemplateStorage()
{
    TemplateDatabaseHelper::intOpenDatabase();
    registerLabelTemplateHooks({
        &saveInputDialog,
        [](int templateId) {
            SaveFunctionProvider &provider =
                AppStateRegistry::current().get<SaveFunctionProvider>();
            // Taken when the load starts; the guarded pointer turns null if that window is
            // destroyed meanwhile, and the toast is then left out.
            QPointer<QWidget> window = QApplication::activeWindow();
            provider.retrieveLocalAllWidgetContainers(templateId)
                .then(&provider, [window](const TemplateOutcome &outcome) {
                    if (window)
                        showTemplateToast(window, TemplateOperation::Load, outcome);
                });
        },
    });
}
