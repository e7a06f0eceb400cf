// SPDX-License-Identifier: Apache-2.0
#include "printer_bridge/ModelSelectionToast.h"

#include "shell/DLoaders.h"
#include "shell/DTexts.h"

// Picks the kind of toast and its texts from the outcome of a model selection and shows it over
// the context widget. The list form below calls this once for each outcome, so several toasts can
// follow from one operation. The texts object is made on each call.
void showModelSelectionToast(QWidget *context, const ModelSelectionOutcome &outcome)
{
    const DTexts texts;
    // There is no default case, so a compiler can warn when a new Kind is left out. Only
    // SearchFailed reads the outcome's cause.
    switch (outcome.kind) {
    case ModelSelectionOutcome::Kind::Done:
        return;
    case ModelSelectionOutcome::Kind::SearchFailed:
        // The title is English in both languages.
        DLoaders::showErrorToast(context, QStringLiteral("Error fetching print model:"),
                                 outcome.cause);
        return;
    case ModelSelectionOutcome::Kind::NoInternet:
        DLoaders::showErrorToast(context, texts.noInternetConnection(), texts.inMessage());
        return;
    case ModelSelectionOutcome::Kind::PrinterFound:
        DLoaders::showSuccessToast(context, texts.printerFound(), texts.selectPrinter());
        return;
    case ModelSelectionOutcome::Kind::NoPrinterFound:
        DLoaders::showErrorToast(context, texts.noPrinterFound(), texts.connectedPrinter());
        return;
    case ModelSelectionOutcome::Kind::SizeAboveMaximum:
        DLoaders::showWarningToast(context, texts.hMessage());
        return;
    case ModelSelectionOutcome::Kind::SizesMissing:
        DLoaders::showWarningToast(context, texts.selectPrinter());
        return;
    }
}

void showModelSelectionToasts(QWidget *context, const QList<ModelSelectionOutcome> &outcomes)
{
    // An empty list shows nothing.
    for (const ModelSelectionOutcome &outcome : outcomes)
        showModelSelectionToast(context, outcome);
}
