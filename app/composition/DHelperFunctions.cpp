// SPDX-License-Identifier: Apache-2.0
#include "composition/DHelperFunctions.h"

#include "composition/DashboardScreen.h"
#include "shell/NavigationStack.h"
#include "shell/ShellLog.h"

#include <QDebug>

namespace DHelperFunctions {

// Each call builds a new dashboard rather than reusing one. The stack is looked up first, so
// without one no screen is made.
void navigateToScreen(QWidget *context)
{
    NavigationStack *stack = NavigationStack::of(context);
    if (!stack) {
        qCWarning(lcShell) << "Error opening the dashboard: no navigation stack";
        return;
    }
    stack->push(new DashboardScreen);
}

} // namespace DHelperFunctions
