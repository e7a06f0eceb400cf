// SPDX-License-Identifier: Apache-2.0
#pragma once

class QWidget;

// Ctrl+Q closes the main window as its close button does and ends the
// program, from any of its windows, dialogs included (a modal dialog blocks
// the main window's own shortcuts), and also while a toast, a window of its
// own, is showing. However the main window closes (later, after the label
// was saved), the program ends. The handler lives as long as the window.
void installQuitShortcut(QWidget &mainWindow);
