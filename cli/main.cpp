// SPDX-License-Identifier: Apache-2.0
// ovrinta-cli: printing from the command line with the application's own
// logic, no window needed.

#include "CliError.h"
#include "Commands.h"
#include "OvrintaVersion.h"
#include "PrintImageOptions.h"
#include "PrintPdfOptions.h"
#include "TerminalText.h"

#include <QCoreApplication>

#include <iostream>

namespace {

const char *const kUsage =
    "usage: ovrinta-cli COMMAND [ARGUMENTS]\n"
    "\n"
    "ovrinta-cli printers\n"
    "  Lists the attached USB devices and the catalogue's printer models that\n"
    "  match them.\n"
    "\n";

void printUsage(std::ostream &stream)
{
    stream << kUsage << kPrintImageUsage << kPrintPdfUsage;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty()) {
        printUsage(std::cerr);
        return CliError::Usage;
    }
    const QString command = arguments.takeFirst();
    if (command == QLatin1String("--help") || command == QLatin1String("help") ||
        command == QLatin1String("-h")) {
        printUsage(std::cout);
        return 0;
    }
    if (command == QLatin1String("--version")) {
        std::cout << "ovrinta-cli " OVRINTA_VERSION "\n";
        return 0;
    }
    try {
        if (command == QLatin1String("printers"))
            return printersCommand(arguments);
        if (command == QLatin1String("print-image"))
            return printImageCommand(arguments);
        if (command == QLatin1String("print-pdf"))
            return printPdfCommand(arguments);
        throw CliError(CliError::Usage, "unknown command \"" + command.toStdString() + "\"");
    } catch (const CliError &error) {
        // Messages may quote the catalogue or a file name.
        std::cerr << "ovrinta-cli: " << terminalSafe(std::string(error.what()));
        if (error.code() == CliError::Usage)
            std::cerr << " (run \"ovrinta-cli --help\" for the commands and their options)";
        std::cerr << '\n';
        return error.code();
    }
}
