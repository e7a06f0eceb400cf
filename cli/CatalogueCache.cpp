// SPDX-License-Identifier: Apache-2.0
#include "CatalogueCache.h"

#include "printer_bridge/PrinterModelCatalogue.h"
#include "shell/UserFile.h"
#include "shell/WholeFileWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <algorithm>

namespace catalogue_cache {
namespace {

// The sample catalogue takes a few kilobytes; a file far larger is no cache
// of ours.
constexpr qint64 kMaxCacheBytes = 16 * 1024 * 1024;

// Shared by read and write, so the two cannot drift apart.
const QString kSource = QStringLiteral("source");
const QString kFetched = QStringLiteral("fetched");
const QString kModels = QStringLiteral("models");

} // namespace

QString filePath()
{
    // The generic cache location carries no application name, so the path does not depend on which
    // program asks; the subfolder is added by hand for that reason.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return QDir(folder).filePath(QStringLiteral("Ovrinta/catalogue.json"));
}

// Any doubt about the file gives nullopt, without saying why: unreadable, another source, no valid
// time or malformed models.
std::optional<CachedCatalogue> read(const QString &source)
{
    const UserFileContent content = readUserFile(filePath(), kMaxCacheBytes);
    if (!content.ok())
        return std::nullopt;
    // Broken JSON yields an empty object, whose source reads as an empty string and so fails the
    // comparison below for any non-empty source.
    const QJsonObject cache = QJsonDocument::fromJson(content.bytes).object();
    if (cache.value(kSource).toString() != source)
        return std::nullopt;
    CachedCatalogue catalogue;
    catalogue.fetched = QDateTime::fromString(cache.value(kFetched).toString(), Qt::ISODateWithMs);
    if (!catalogue.fetched.isValid())
        return std::nullopt;
    try {
        catalogue.models = printModelsFromJson(cache.value(kModels));
    } catch (const CatalogueFormatError &) {
        return std::nullopt;
    }
    return catalogue;
}

// The result is an error text when the folder cannot be made, otherwise whatever writeFileWhole
// reports.
QString write(const QString &source, const CachedCatalogue &catalogue)
{
    QJsonArray models;
    // Each model's own JSON text is parsed again so that it nests as an object, not as a quoted
    // string.
    for (const SelectPrintModel &model : catalogue.models)
        models.append(QJsonDocument::fromJson(model.toJson()).object());
    // The time is stored in UTC in the same format read parses, so a change of time zone does not
    // shift it.
    const QJsonObject cache{
        {kSource, source},
        {kFetched, catalogue.fetched.toUTC().toString(Qt::ISODateWithMs)},
        {kModels, models},
    };
    const QString path = filePath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QStringLiteral("cannot create the folder of %1").arg(path);
    return writeFileWhole(path, QJsonDocument(cache).toJson(QJsonDocument::Compact));
}

// Units are rounded down: 3599 seconds give "59 minutes".
QString ageText(qint64 seconds)
{
    constexpr qint64 kMinute = 60;
    constexpr qint64 kHour = 60 * kMinute;
    constexpr qint64 kDay = 24 * kHour;
    const auto count = [](qint64 number, const char *unit) {
        return QStringLiteral("%1 %2%3")
            .arg(number)
            .arg(QLatin1String(unit))
            .arg(number == 1 ? QString() : QStringLiteral("s"));
    };
    // A negative age, as after the clock was set back, shows as "0 seconds".
    if (seconds < kMinute)
        return count(std::max<qint64>(seconds, 0), "second");
    if (seconds < kHour)
        return count(seconds / kMinute, "minute");
    // Hours run up to two days, so 90000 seconds give "25 hours" and "1 day" never appears.
    if (seconds < 2 * kDay)
        return count(seconds / kHour, "hour");
    return count(seconds / kDay, "day");
}

} // namespace catalogue_cache
