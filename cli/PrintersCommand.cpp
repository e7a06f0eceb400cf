// SPDX-License-Identifier: Apache-2.0
#include "CliError.h"
#include "Commands.h"
#include "PrinterAccess.h"
#include "TerminalText.h"
#include "printer_bridge/PrinterModelCatalogue.h"

#include <QTextStream>

#include <algorithm>

// Lists the attached USB devices, then the printer models of the catalogue that match them. The
// device list is read once and serves three steps: the numbered output, the test whether the kept
// catalogue knows each device, and the match itself. The position printed for a device is the
// number shown again beside its model.
int printersCommand(const QStringList &arguments)
{
    if (!arguments.isEmpty() && arguments != QStringList{QStringLiteral("--refresh")})
        throw CliError(CliError::Usage, "printers takes no arguments but --refresh");
    const bool refresh = !arguments.isEmpty();
    QTextStream out(stdout);
    const QStringList devices = printer_access::attachedDevices();
    // A list holding one empty string stands for "nothing attached".
    if (devices == QStringList{QString()}) {
        out << "No USB devices are attached.\n";
    } else {
        out << "Attached USB devices (position: product id):\n";
        for (qsizetype position = 0; position < devices.size(); ++position)
            out << "  " << position << ": " << terminalSafe(devices[position]) << '\n';
    }
    // Written out now, so the device list comes before anything the catalogue step writes.
    out.flush();

    // A device that no kept model matches may be of a model added since.
    const auto knowsEveryDevice = [&devices](const QList<SelectPrintModel> &models) {
        return std::all_of(devices.begin(), devices.end(), [&models](const QString &device) {
            return device.isEmpty() || std::any_of(models.begin(), models.end(),
                                                   [&device](const SelectPrintModel &model) {
                                                       // pidNo is optional; a model without one equals no
                                                       // device.
                                                       return model.pidNo == device;
                                                   });
        });
    };
    const AttachedModels attached =
        attachedModels(printer_access::catalogue(refresh, knowsEveryDevice), devices);
    if (attached.models.isEmpty()) {
        out << "No printer model of the catalogue matches an attached device.\n";
        return 0;
    }
    out << "Printer models of attached devices:\n";
    // indexOf() gives the first position: with ids A, B, A, a model of A shows device 0.
    for (const SelectPrintModel &model : attached.models)
        out << "  " << terminalSafe(printer_access::describe(model)) << " (device "
            << devices.indexOf(*model.pidNo) << ")\n";
    return 0;
}
