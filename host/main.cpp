// SPDX-License-Identifier: Apache-2.0
#include "CommandLine.h"
#include "MainAppWindow.h"
#include "OvrintaVersion.h"
#include "PlatformFacilities.h"
#include "StartupScreenshots.h"
#include "composition/AppEntry.h"
#include "printer_bridge/sdk_variable.h"
#include "shell/AssetFiles.h"

#include <QApplication>

#include <cstdio>
#include <memory>

// The program the user starts. Besides its own options it takes Qt's (such
// as -platform). It does not link the printer library: the application logic
// opens it at its first use, so the program starts without it.
int main(int argc, char *argv[])
{
    // Answered without a display.
    switch (informationAskedFor(argc, argv)) {
    case Information::Help:
        std::fputs(desktopUsage, stdout);
        return 0;
    case Information::Version:
        std::printf("ovrinta_desktop %s\n", OVRINTA_VERSION);
        return 0;
    case Information::None:
        break;
    }
    QApplication app(argc, argv);
    const CommandLine line = parseCommandLine(QCoreApplication::arguments().mid(1));
    if (!line.problem.isEmpty()) {
        std::fprintf(stderr, "ovrinta_desktop: %s\n", qUtf8Printable(line.problem));
        return 2;
    }
    if (!AssetFiles::registered()) {
        std::fprintf(stderr, "ovrinta_desktop: the program's assets are missing (looked for %s)\n",
                     qUtf8Printable(AssetFiles::searchedLocations().join(QStringLiteral(", "))));
        return 1;
    }
    registerPlatformFacilities(app);
    sdk_variable::logToQt();
    MainAppWindow window;
    std::unique_ptr<StartupScreenshots> screenshots;
    if (!line.screenshotFolder.isEmpty())
        screenshots = std::make_unique<StartupScreenshots>(window, line.screenshotFolder);
    AppEntry entry(window);
    return QApplication::exec();
}
