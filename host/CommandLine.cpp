// SPDX-License-Identifier: Apache-2.0
#include "CommandLine.h"

#include <cstring>

// Holds the help text of the desktop program and reads its arguments in two passes.
// informationAskedFor() scans the raw argv and needs no Qt application; parseCommandLine() takes
// the remaining list and reports a problem as text in its result instead of throwing.
const char *const desktopUsage =
    "usage: ovrinta_desktop [--screenshots FOLDER] [Qt options such as -platform NAME]\n"
    "  Opens the label designer for USB thermal label printers.\n"
    "  --screenshots FOLDER  saves splash.png when the splash screen is first\n"
    "                        drawn and dashboard.png when the dashboard is,\n"
    "                        then quits (exit status 1 when one is not saved)\n"
    "  --help                shows this text\n"
    "  --version             shows the version\n";

Information informationAskedFor(int argc, char **argv)
{
    Information asked = Information::None;
    for (int i = 1; i < argc; ++i) {
        // Help returns at once, while version is only remembered: "--version --help" gives Help.
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return Information::Help;
        if (std::strcmp(argv[i], "--version") == 0 || std::strcmp(argv[i], "-V") == 0)
            asked = Information::Version;
    }
    return asked;
}

CommandLine parseCommandLine(const QStringList &arguments)
{
    CommandLine line;
    // Stops at the first problem, so the message is about the first wrong argument and a later one
    // cannot replace it.
    for (qsizetype i = 0; i < arguments.size() && line.problem.isEmpty(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QLatin1String("--screenshots")) {
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty())
                line.problem = QStringLiteral("--screenshots needs a folder");
            else
                line.screenshotFolder = arguments[++i];
        } else {
            line.problem = QStringLiteral("unknown argument '%1' (see --help)").arg(argument);
        }
    }
    return line;
}
