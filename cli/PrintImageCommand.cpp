// SPDX-License-Identifier: Apache-2.0
#include "CliError.h"
#include "Commands.h"
#include "PrintImageOptions.h"
#include "PrinterAccess.h"
#include "printer_bridge/DitheredPrint.h"
#include "printer_bridge/FutureWaiting.h"
#include "printer_bridge/ModelHeadWidth.h"
#include "printer_bridge/PictureFile.h"
#include "printer_bridge/PrintGeometry.h"
#include "printer_bridge/PrintRaster.h"
#include "printer_bridge/PrintStatus.h"
#include "printer_bridge/PrinterModelCatalogue.h"
#include "printer_bridge/PrinterSdkProvider.h"
#include "printer_bridge/TextFieldController.h"
#include "printer_bridge/sdk_variable.h"

#include <QTextStream>

namespace {

constexpr std::chrono::minutes kPrintWait{5};

std::string text(const QString &value)
{
    return value.toStdString();
}

// A FIFO or a device is refused at once, a picture that cannot print before
// the printer is looked for.
QByteArray readPicture(const QString &path)
{
    const PictureFile picture = readPictureFile(path);
    if (!picture.ok())
        throw CliError(CliError::Failure, text(pictureFileErrorMessage(path, picture)));
    return picture.content.bytes;
}

// The model among those of attached devices, by the rules of the new-label
// screen.
SelectPrintModel attachedModel(const QString &name, const QStringList &devices)
{
    const QList<SelectPrintModel> catalogue = printer_access::fetchCatalogue();
    QStringList names;
    for (const SelectPrintModel &model : catalogue)
        names.append(model.modelNo.value_or(QString()));
    if (!names.contains(name))
        throw CliError(CliError::Failure,
                       "unknown model \"" + text(name) +
                           "\"; the catalogue has: " + text(names.join(QStringLiteral(", "))));
    for (const SelectPrintModel &model : attachedModels(catalogue, devices).models)
        if (model.modelNo == name)
            return model;
    throw CliError(CliError::Failure,
                   "no attached printer is a " + text(name) +
                       "; attached product ids: " + text(devices.join(QStringLiteral(", "))));
}

void checkSize(const char *option, int value, const std::optional<int> &maximum,
               const QString &model)
{
    if (maximum && value > *maximum)
        throw CliError(CliError::Usage, std::string(option) + " must be a whole number from 1 to " +
                                            std::to_string(*maximum) + " for " + text(model) +
                                            ", not " + std::to_string(value));
}

} // namespace

int printImageCommand(const QStringList &arguments)
{
    const PrintImageOptions options = PrintImageOptions::parse(arguments);
    const QByteArray picture = readPicture(options.file);
    const QStringList devices = printer_access::attachedDevices();
    const SelectPrintModel model = attachedModel(options.model, devices);
    const ModelHeadWidth headWidth = modelHeadWidth(model);
    if (!headWidth.problem.isEmpty())
        throw CliError(CliError::Failure, text(headWidth.problem));
    checkSize("--width", options.widthMm, model.maxWidth, options.model);
    checkSize("--height", options.heightMm, model.maxHight, options.model);

    const int position = int(devices.indexOf(*model.pidNo));
    printer_access::callLibrary([&] {
        if (const int status = sdk_variable::setPrinter(position, headWidth.dots); status != 0)
            throw CliError(CliError::Failure, "cannot open the " + text(options.model) +
                                                  " printer (device " + std::to_string(position) +
                                                  "): " + PrintStatusError(status).what());
    });
    PrinterSdkProvider printerSdk;
    printerSdk.setDocumentPrint(true);
    printerSdk.setPrinterSpeed(options.speed);
    printerSdk.setPrintDensity(options.density);
    printerSdk.setPrinterContrastValue(options.contrast);
    sdk_variable::dPrinterCopy().setText(QString::number(options.copies));

    QFuture<void> printed;
    printer_access::callLibrary([&] {
        printed = options.dither
                      ? printDitheredToSdk(picture, options.widthMm, options.heightMm)
                      : printerSdk.printToSdk(picture, options.widthMm, options.heightMm);
        if (!waitUntilFinished(printed, kPrintWait))
            throw CliError(CliError::Failure, "the print did not finish in time");
    });
    try {
        printed.waitForFinished();
    } catch (const std::exception &error) {
        throw CliError(CliError::Failure,
                       "cannot print " + text(options.file) + ": " + error.what());
    }
    QTextStream(stdout) << "Printed " << options.copies
                        << (options.copies == 1 ? " copy of " : " copies of ") << options.file
                        << " at " << options.widthMm << " x " << options.heightMm << " mm on "
                        << options.model << " (device " << position << ").\n";
    return 0;
}
