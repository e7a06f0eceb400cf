// SPDX-License-Identifier: Apache-2.0
#include "composition/LabelScreenOpener.h"

#include "label/screen/LabelPrintScreen.h"
#include "printer_bridge/SelectPrinterModelProvider.h"
#include "shell/NavigationStack.h"

// Stores a callback that finds the stack around the widget passed at call time, not at
// installation. Without a stack, no label screen is made.
void installLabelScreenOpener()
{
    SelectPrinterModelProvider::setLabelScreenOpener(
        [](QWidget *context, int widthMm, int heightMm) {
            if (NavigationStack *stack = NavigationStack::of(context))
                stack->push(new LabelPrintScreen(widthMm, heightMm));
        });
}
