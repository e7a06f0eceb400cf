// SPDX-License-Identifier: Apache-2.0
#include "PrinterAccess.h"

#include "CliError.h"
#include "printer_bridge/FutureWaiting.h"
#include "printer_bridge/NativeLibrary.h"
#include "printer_bridge/PrinterModelCatalogue.h"
#include "printer_bridge/sdk_variable.h"

#include <unistd.h>

#include <cstdio>

namespace printer_access {
namespace {

constexpr std::chrono::seconds kCatalogueWait{30};

// Points standard output at standard error while it lives.
class StdoutToStderr {
  public:
    StdoutToStderr() : saved_(::dup(STDOUT_FILENO))
    {
        std::fflush(stdout);
        if (saved_ >= 0)
            ::dup2(STDERR_FILENO, STDOUT_FILENO);
    }
    ~StdoutToStderr()
    {
        std::fflush(stdout);
        if (saved_ >= 0) {
            ::dup2(saved_, STDOUT_FILENO);
            ::close(saved_);
        }
    }
    StdoutToStderr(const StdoutToStderr &) = delete;
    StdoutToStderr &operator=(const StdoutToStderr &) = delete;

  private:
    int saved_;
};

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
    const StdoutToStderr diagnostics;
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
