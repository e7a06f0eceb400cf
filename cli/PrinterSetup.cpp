// SPDX-License-Identifier: Apache-2.0
#include "PrinterSetup.h"

#include "CliError.h"
#include "PrinterAccess.h"
#include "printer_bridge/ModelHeadWidth.h"
#include "printer_bridge/PrintStatus.h"
#include "printer_bridge/PrinterModelCatalogue.h"
#include "printer_bridge/PrinterSdkProvider.h"
#include "printer_bridge/TextFieldController.h"
#include "printer_bridge/sdk_variable.h"

#include <algorithm>

namespace {

// Finds the attached printer for a model name and prepares it for a print command.
// findAttachedPrinter matches the catalogue with the attached devices and returns the model, its
// device position and its head width. openPrinter needs that result to open the device, and then
// applies the print settings. checkSize sits between the two, since the size limits are known only
// once the model is.
std::string text(const QString &value)
{
    return value.toStdString();
}

} // namespace

AttachedPrinter findAttachedPrinter(const QString &name, bool refreshCatalogue)
{
    const QStringList devices = printer_access::attachedDevices();
    const QList<SelectPrintModel> catalogue =
        printer_access::catalogue(refreshCatalogue, [&name](const QList<SelectPrintModel> &models) {
            return std::any_of(
                models.begin(), models.end(),
                [&name](const SelectPrintModel &model) { return model.modelNo == name; });
        });
    QStringList names;
    for (const SelectPrintModel &model : catalogue)
        names.append(model.modelNo.value_or(QString()));
    // The check is needed even after the lookup above, because a newly fetched list or a fallback
    // from the cache may lack the name too.
    if (!names.contains(name))
        throw CliError(CliError::Failure,
                       "unknown model \"" + text(name) +
                           "\"; the catalogue has: " + text(names.join(QStringLiteral(", "))));
    for (const SelectPrintModel &model : attachedModels(catalogue, devices).models) {
        if (model.modelNo != name)
            continue;
        const ModelHeadWidth headWidth = modelHeadWidth(model);
        if (!headWidth.problem.isEmpty())
            throw CliError(CliError::Failure, text(headWidth.problem));
        // The position is the index of the first device with this product id, so of two equal
        // printers the first is used. Dereferencing `pidNo` relies on attachedModels returning
        // only models that have one.
        return {model, int(devices.indexOf(*model.pidNo)), headWidth.dots};
    }
    throw CliError(CliError::Failure,
                   "no attached printer is a " + text(name) +
                       "; attached product ids: " + text(devices.join(QStringLiteral(", "))));
}

// Only the upper limit is tested, as parse has enforced the lower one. A value equal to the
// maximum passes, and a model without a maximum accepts every value.
void checkSize(const char *option, int value, const std::optional<int> &maximum,
               const QString &model)
{
    if (maximum && value > *maximum)
        throw CliError(CliError::Usage, std::string(option) + " must be a whole number from 1 to " +
                                            std::to_string(*maximum) + " for " + text(model) +
                                            ", not " + std::to_string(value));
}

void openPrinter(const AttachedPrinter &printer, const PrintImageOptions &options,
                 PrinterSdkProvider &printerSdk)
{
    printer_access::callLibrary([&] {
        // The library can fail in two ways, by a non-zero status or by an exception; the status is
        // handled here and the exception in callLibrary, and both end as CliError.
        if (const int status = sdk_variable::setPrinter(printer.position, printer.headWidthDots);
            status != 0)
            throw CliError(CliError::Failure, "cannot open the " + text(options.model) +
                                                  " printer (device " +
                                                  std::to_string(printer.position) +
                                                  "): " + PrintStatusError(status).what());
    });
    // The settings follow a successful opening, so a failed one leaves them unchanged.
    printerSdk.setDocumentPrint(true);
    printerSdk.setPrinterSpeed(options.speed);
    printerSdk.setPrintDensity(options.density);
    printerSdk.setPrinterContrastValue(options.contrast);
    // The number of copies does not go through `printerSdk`; it is set as text in a field of
    // sdk_variable.
    sdk_variable::dPrinterCopy().setText(QString::number(options.copies));
}
