// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "templates/SaveFunctionProvider.h"

class QWidget;

// The one mapping from template outcomes to toasts.
enum class TemplateOperation { Save, Update, Load, List, Delete };

// Shows the operation's toast over the window of context (none for a list
// or load that went well, nor for a save without a name), and, before it,
// once, that a damaged database was kept aside.
void showTemplateToast(QWidget *context, TemplateOperation operation,
                       const TemplateOutcome &outcome);
