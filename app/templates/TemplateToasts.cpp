// SPDX-License-Identifier: Apache-2.0
#include "templates/TemplateToasts.h"

#include "shell/DLoaders.h"
#include "shell/DTexts.h"

// Turns the outcome of a template operation into toasts. A kept-aside database is announced first
// and on its own, because it can accompany any status, a success included. The status then picks
// the branch: failures end inside the first switch, and only Done goes on to the incomplete check
// and the success texts. So at most two toasts appear in one call.
void showTemplateToast(QWidget *context, TemplateOperation operation,
                       const TemplateOutcome &outcome)
{
    using Status = TemplateOutcome::Status;
    const DTexts texts;
    if (outcome.keptAsideFile)
        DLoaders::showWarningToast(context,
                                   texts.templateDatabaseKeptAside().arg(*outcome.keptAsideFile));
    switch (outcome.status) {
    case Status::EmptyName:
        return;
    case Status::NameExists:
        DLoaders::showWarningToast(context, texts.containerNameAlreadyExists());
        return;
    // The title is the update one whatever the operation was.
    case Status::NotFound:
        DLoaders::showErrorToast(context, texts.errorUpdatingData(), outcome.error);
        return;
    case Status::Failed:
        switch (operation) {
        case TemplateOperation::Save:
            DLoaders::showErrorToast(context, texts.dataDoesNotSave(), outcome.error);
            return;
        case TemplateOperation::Update:
            // Unlike the other failures, the detail here puts a fixed text before the error.
            DLoaders::showErrorToast(context, texts.errorUpdatingData(),
                                     texts.errorUpdatingContainerData() + outcome.error);
            return;
        case TemplateOperation::Delete:
            DLoaders::showErrorToast(context, texts.errorDeletingContainer(), outcome.error);
            return;
        case TemplateOperation::Load:
            DLoaders::showErrorToast(context, texts.templateLoadIncomplete(), outcome.error);
            return;
        case TemplateOperation::List:
            DLoaders::showErrorToast(context, texts.templatesCannotBeRead(), outcome.error);
            return;
        }
        // Reached only by an operation outside the enumerators; without it control would fall into
        // Done and treat the failure as finished.
        return;
    case Status::Done:
        break;
    }
    // Work that finished with parts missing shows this error in place of the success toast.
    if (outcome.incomplete) {
        DLoaders::showErrorToast(context,
                                 operation == TemplateOperation::List
                                     ? texts.someTemplatesCannotBeRead()
                                     : texts.templateLoadIncomplete(),
                                 outcome.error);
        return;
    }
    switch (operation) {
    case TemplateOperation::Save:
        DLoaders::showSuccessToast(context, texts.dataSavedSuccessfully());
        return;
    case TemplateOperation::Update:
        DLoaders::showSuccessToast(context, texts.dataUpdateSuccessfully());
        return;
    case TemplateOperation::Delete:
        DLoaders::showSuccessToast(context, texts.templatedDeleteSuccessfully());
        return;
    case TemplateOperation::Load:
    case TemplateOperation::List:
        return;
    }
}
