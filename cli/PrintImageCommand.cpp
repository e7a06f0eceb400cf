#include "CliError.h"
#include "Commands.h"
#include "PrintImageOptions.h"
#include "PrinterAccess.h"
#include "printer_bridge/FutureWaiting.h"
#include "printer_bridge/PrintGeometry.h"
#include "printer_bridge/PrintRaster.h"
#include "printer_bridge/PrinterModelCatalogue.h"
#include "printer_bridge/PrinterSdkProvider.h"
#include "printer_bridge/TextFieldController.h"
#include "printer_bridge/sdk_variable.h"

#include <QFile>
#include <QTextStream>

namespace {

constexpr std::chrono::minutes kPrintWait{5};

std::string text(const QString &value)
{
    return value.toStdString();
}

QByteArray readPicture(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CliError(CliError::Failure,
                       "cannot read " + text(path) + ": " + text(file.errorString()));
    const QByteArray bytes = file.readAll();
    try {
        print_raster::readHeader(bytes);
    } catch (const ImageDecodeError &error) {
        throw CliError(CliError::Failure, text(path) + ": " + error.what());
    }
    return bytes;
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
    checkSize("--width", options.widthMm, model.maxWidth, options.model);
    checkSize("--height", options.heightMm, model.maxHight, options.model);
    if (!model.maxWidth)
        throw CliError(CliError::Failure,
                       "the catalogue gives no maxWidth for " + text(options.model));

    const int position = int(devices.indexOf(*model.pidNo));
    printer_access::callLibrary([&] {
        sdk_variable::setPrinter(position, print_geometry::headWidth({*model.maxWidth}).value);
    });
    PrinterSdkProvider printerSdk;
    printerSdk.setDocumentPrint(true);
    printerSdk.setPrinterSpeed(options.speed);
    printerSdk.setPrintDensity(options.density);
    printerSdk.setPrinterContrastValue(options.contrast);
    sdk_variable::dPrinterCopy().setText(QString::number(options.copies));

    QFuture<void> printed;
    printer_access::callLibrary([&] {
        printed = printerSdk.printToSdk(picture, options.widthMm, options.heightMm);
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
