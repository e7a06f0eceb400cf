// SPDX-License-Identifier: Apache-2.0
#pragma once

class QWidget;

// Program-wide helpers for screens.
namespace DHelperFunctions {

// Pushes a new DashboardScreen on the navigation stack that holds context
// (from the splash screen: the root stack).
void navigateToScreen(QWidget *context);

} // namespace DHelperFunctions
