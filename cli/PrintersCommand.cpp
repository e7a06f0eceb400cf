// SPDX-License-Identifier: Apache-2.0
#include "CliError.h"
#include "Commands.h"
#include "PrinterAccess.h"
#include "TerminalText.h"
#include "printer_bridge/PrinterModelCatalogue.h"

#include <QTextStream>

int printersCommand(const QStringList &arguments)
{
    if (!arguments.isEmpty())
        throw CliError(CliError::Usage, "printers takes no arguments");
    QTextStream out(stdout);
    const QStringList devices = printer_access::attachedDevices();
    if (devices == QStringList{QString()}) {
        out << "No USB devices are attached.\n";
    } else {
        out << "Attached USB devices (position: product id):\n";
        for (qsizetype position = 0; position < devices.size(); ++position)
            out << "  " << position << ": " << terminalSafe(devices[position]) << '\n';
    }
    out.flush();

    const AttachedModels attached = attachedModels(printer_access::fetchCatalogue(), devices);
    if (attached.models.isEmpty()) {
        out << "No printer model of the catalogue matches an attached device.\n";
        return 0;
    }
    out << "Printer models of attached devices:\n";
    for (const SelectPrintModel &model : attached.models)
        out << "  " << terminalSafe(printer_access::describe(model)) << " (device "
            << devices.indexOf(*model.pidNo) << ")\n";
    return 0;
}
