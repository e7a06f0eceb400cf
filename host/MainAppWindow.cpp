// SPDX-License-Identifier: Apache-2.0
#include "MainAppWindow.h"

// Makes an empty main window that can be found by its object name.
MainAppWindow::MainAppWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mainAppWindow"));
}
