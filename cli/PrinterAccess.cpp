// SPDX-License-Identifier: Apache-2.0
#include "PrinterAccess.h"

#include "CliError.h"
#include "printer_bridge/FutureWaiting.h"
#include "printer_bridge/NativeLibrary.h"
#include "printer_bridge/PrinterModelCatalogue.h"
#include "printer_bridge/sdk_variable.h"

#include <cstdio>

namespace printer_access {
namespace {

constexpr std::chrono::seconds kCatalogueWait{30};

// Standard output holds only the command's answer; every line of the
// printer library, whatever its level, is a diagnostic.
void writeToStandardError(int32_t, const char *message, void *)
{
    std::fputs(message, stderr);
    std::fputc('\n', stderr);
}

QString sizeText(const std::optional<int> &width, const std::optional<int> &height)
{
    auto number = [](const std::optional<int> &value) {
        return value ? QString::number(*value) : QStringLiteral("?");
    };
    return number(width) + QStringLiteral(" x ") + number(height) + QStringLiteral(" mm");
}

} // namespace

void callLibrary(const std::function<void()> &call)
{
    sdk_variable::setLogHandler(&writeToStandardError, nullptr);
    try {
        call();
    } catch (const PrinterLibraryError &error) {
        throw CliError(CliError::Failure, error.what());
    }
}

QStringList attachedDevices()
{
    QString list;
    callLibrary([&list] { list = sdk_variable::printerListText(); });
    return list.split(QStringLiteral(", "));
}

QList<SelectPrintModel> fetchCatalogue()
{
    PrintModelRepository repository;
    QFuture<QList<SelectPrintModel>> answer = repository.fetchPrinterModel();
    if (!waitUntilFinished(answer, kCatalogueWait))
        throw CliError(CliError::Failure, "the printer catalogue did not answer in time");
    try {
        return answer.result();
    } catch (const std::exception &error) {
        throw CliError(CliError::Failure,
                       std::string("cannot fetch the printer catalogue: ") + error.what());
    }
}

QString describe(const SelectPrintModel &model)
{
    return model.modelNo.value_or(QStringLiteral("(no name)")) + QStringLiteral(": product id ") +
           model.pidNo.value_or(QStringLiteral("?")) + QStringLiteral(", labels up to ") +
           sizeText(model.maxWidth, model.maxHight) + QStringLiteral(", default ") +
           sizeText(model.defaultWidth, model.defaultHight);
}

} // namespace printer_access
