// SPDX-License-Identifier: Apache-2.0
// ovrinta-cli: printing from the command line with the application's own
// logic, no window needed.

#include "CliError.h"
#include "Commands.h"
#include "OvrintaVersion.h"
#include "PrintImageOptions.h"
#include "PrintPdfOptions.h"
#include "TerminalText.h"

#include "TemplateCommands.h"
#include "shell/Theme.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <iostream>
#include <memory>

namespace {

// Runs one command and turns its outcome into the exit status. main() first makes the application
// object the command needs, then answers help and version, and then tries the printer list, the
// template commands and the two print commands in turn. Failures arrive as CliError and are
// printed in one place, with the code of the error as the exit status.
const char *const kUsage =
    "usage: ovrinta-cli COMMAND [ARGUMENTS]\n"
    "\n"
    "ovrinta-cli templates\n"
    "  Lists the saved templates: id, name, size.\n"
    "ovrinta-cli render-template ID|NAME -o FILE.png\n"
    "ovrinta-cli render-label LABEL.json -o FILE.png\n"
    "  Writes the picture that would be printed, at 8 dots per mm.\n"
    "ovrinta-cli print-template ID|NAME --model NAME [options of print-image]\n"
    "ovrinta-cli print-label LABEL.json --model NAME [options of print-image]\n"
    "  Prints the label at its own size (no --width, --height).\n"
    "ovrinta-cli export-template ID|NAME -o LABEL.json\n"
    "  Writes the template as a label file (JSON; see the README).\n"
    "ovrinta-cli import-template LABEL.json [--name NAME]\n"
    "  Saves a label file as a new template; a file that is not such a label\n"
    "  is refused and nothing is saved.\n"
    "\n"
    "ovrinta-cli printers [--refresh]\n"
    "  Lists the attached USB devices and the catalogue's printer models that\n"
    "  match them (--refresh: as for print-image).\n"
    "\n";

void printUsage(std::ostream &stream)
{
    stream << kUsage << kPrintImageUsage << kPrintPdfUsage;
}

} // namespace

int main(int argc, char **argv)
{
    std::unique_ptr<QCoreApplication> app;
    // The raw argv is read because the choice has to be made before Qt's argument list exists. The
    // command therefore has to be the first argument.
    if (argc > 1 && drawsLabels(argv[1])) {
        // A platform the user has set is kept. The variable must be set before QGuiApplication is
        // constructed, which reads it.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
        // Fonts can be added only once the GUI application exists.
        Theme::installFonts();
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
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
        // nullptr means the name is none of the template commands, and the search goes on below.
        if (const TemplateCommand run = templateCommand(command))
            return run(arguments);
        if (command == QLatin1String("print-image"))
            return printImageCommand(arguments);
        if (command == QLatin1String("print-pdf"))
            return printPdfCommand(arguments);
        throw CliError(CliError::Usage, "unknown command \"" + command.toStdString() + "\"");
    } catch (const CliError &error) {
        // Messages may quote the catalogue or a file name.
        std::cerr << "ovrinta-cli: " << terminalSafe(std::string(error.what()));
        // The hint is for wrong usage only; a failure such as a missing template would not be
        // helped by it.
        if (error.code() == CliError::Usage)
            std::cerr << " (run \"ovrinta-cli --help\" for the commands and their options)";
        std::cerr << '\n';
        return error.code();
    }
}
