// SPDX-License-Identifier: Apache-2.0
#include "MainAppWindow.h"
#include "PlatformFacilities.h"
#include "shell/AppEntry.h"

#include <QApplication>

// The program the user starts. It takes no arguments of its own (Qt's own
// options, such as -platform, still work) and does not link the printer
// library: the application logic opens it at its first use, so the program
// starts without it.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    registerPlatformFacilities(app);
    MainAppWindow window;
    AppEntry entry(window);
    return QApplication::exec();
}
