// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>
#include <QStringList>

// The options of ovrinta_desktop, besides Qt's own (-platform, -style, ...),
// which QApplication takes out of the arguments first.
struct CommandLine {
    QString screenshotFolder;
    // What is wrong with the arguments, as one line; empty when nothing is.
    QString problem;
};

// --help and --version are answered before a display is opened, whatever
// else is given; --help wins.
enum class Information { None, Help, Version };
Information informationAskedFor(int argc, char **argv);
// The arguments after the program's name, with Qt's own taken out.
CommandLine parseCommandLine(const QStringList &arguments);

extern const char *const desktopUsage;
