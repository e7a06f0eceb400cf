// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "printer_bridge/ModelSelectionOutcome.h"

#include <QList>

class QWidget;

// The one mapping from an outcome of the model selection to its toast over
// `context`, in the current language. Done shows nothing.
void showModelSelectionToast(QWidget *context, const ModelSelectionOutcome &outcome);
// Each outcome's toast, in order.
void showModelSelectionToasts(QWidget *context, const QList<ModelSelectionOutcome> &outcomes);
