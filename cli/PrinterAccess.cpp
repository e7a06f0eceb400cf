// SPDX-License-Identifier: Apache-2.0
#include "PrinterAccess.h"

#include "CatalogueCache.h"
#include "CliError.h"
#include "TerminalText.h"
#include "printer_bridge/FutureWaiting.h"
#include "printer_bridge/NativeLibrary.h"
#include "printer_bridge/PrinterModelCatalogue.h"
#include "printer_bridge/sdk_variable.h"
#include "server/AppUrl.h"

#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace printer_access {
namespace {

// Wraps the printer library and the catalogue service for the commands. Library calls go through
// callLibrary, which diverts log lines and turns library errors into CliError. The catalogue comes
// from the cache while it is recent and useful, otherwise from the service, with the cached list
// as the fallback when fetching fails.
constexpr std::chrono::seconds kCatalogueWait{30};
// One day: 24 * 60 * 60 = 86400 seconds.
constexpr qint64 kCatalogueKeptSeconds = 24 * 60 * 60;

// Standard output holds only the command's answer; every line of the
// printer library, whatever its level, is a diagnostic.
void writeToStandardError(int32_t, const char *message, void *)
{
    std::fputs(message, stderr);
    std::fputc('\n', stderr);
}

// A missing side shows as a question mark, as in "100 x ? mm".
QString sizeText(const std::optional<int> &width, const std::optional<int> &height)
{
    auto number = [](const std::optional<int> &value) {
        return value ? QString::number(*value) : QStringLiteral("?");
    };
    return number(width) + QStringLiteral(" x ") + number(height) + QStringLiteral(" mm");
}

QList<SelectPrintModel> fetchCatalogue()
{
    PrintModelRepository repository;
    QFuture<QList<SelectPrintModel>> answer = repository.fetchPrinterModel();
    if (!waitUntilFinished(answer, kCatalogueWait))
        throw CliError(CliError::Failure, "the printer catalogue did not answer in time");
    try {
        // result() rethrows a failure stored in the future. It leaves here as a CliError, like the
        // timeout above, and that is the type catalogue() catches to fall back on the cache.
        return answer.result();
    } catch (const std::exception &error) {
        throw CliError(CliError::Failure,
                       std::string("cannot fetch the printer catalogue: ") + error.what());
    }
}

} // namespace

void callLibrary(const std::function<void()> &call)
{
    sdk_variable::setLogHandler(&writeToStandardError, nullptr);
    try {
        call();
    } catch (const PrinterLibraryError &error) {
        // Only the library's own error type is translated; a CliError thrown inside `call` passes
        // through unchanged.
        throw CliError(CliError::Failure, error.what());
    }
}

QStringList attachedDevices()
{
    QString list;
    callLibrary([&list] { list = sdk_variable::printerListText(); });
    // Empty parts are kept, so an entry's index stays its device position. With no device the
    // result is a list holding one empty string, not an empty list.
    return list.split(QStringLiteral(", "));
}

QList<SelectPrintModel> catalogue(bool refresh, const CatalogueCheck &serves)
{
    const QString source = AppUrl::allModelInfoUrl();
    // The cache is read even when a refresh is asked for, because it is also the fallback if
    // fetching fails.
    const std::optional<CachedCatalogue> cached = catalogue_cache::read(source);
    // Taken before the fetch, so waiting for the answer never makes the list look newer than it
    // is.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const qint64 age = cached ? cached->fetched.secsTo(now) : 0;
    // A negative age means the stored time lies in the future, as after the clock was set back,
    // and such a list is fetched anew. At exactly 86400 seconds the list is too old.
    if (cached && !refresh && age >= 0 && age < kCatalogueKeptSeconds && serves(cached->models))
        return cached->models;
    CachedCatalogue fetched;
    try {
        fetched = {fetchCatalogue(), now};
    } catch (const CliError &error) {
        if (!cached)
            throw;
        // This list may be one that `serves` refused, so callers must still check that it holds
        // what they need. The age is clamped because it can be negative here.
        QTextStream(stderr) << "ovrinta-cli: " << terminalSafe(QString::fromStdString(error.what()))
                            << "; using the list fetched "
                            << catalogue_cache::ageText(std::max<qint64>(age, 0)) << " ago\n";
        return cached->models;
    }
    // A failed write costs only a warning; the fetched list is still returned.
    if (const QString problem = catalogue_cache::write(source, fetched); !problem.isEmpty())
        QTextStream(stderr) << "ovrinta-cli: the printer catalogue is not cached: "
                            << terminalSafe(problem) << '\n';
    return fetched.models;
}

QString describe(const SelectPrintModel &model)
{
    return model.modelNo.value_or(QStringLiteral("(no name)")) + QStringLiteral(": product id ") +
           model.pidNo.value_or(QStringLiteral("?")) + QStringLiteral(", labels up to ") +
           sizeText(model.maxWidth, model.maxHight) + QStringLiteral(", default ") +
           sizeText(model.defaultWidth, model.defaultHight);
}

} // namespace printer_access
