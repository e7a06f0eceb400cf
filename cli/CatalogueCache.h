// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "printer_bridge/SelectPrintModel.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The printer model catalogue as last fetched, with the time it was fetched.
struct CachedCatalogue {
    QList<SelectPrintModel> models;
    QDateTime fetched; // UTC
};

// The catalogue kept between runs in the user's cache folder
// (~/.cache/Ovrinta/catalogue.json), one file for the catalogue address it
// came from.
namespace catalogue_cache {

QString filePath();

// The cached answer of the catalogue at `source`; nothing when there is no
// file, when it cannot be read whole as a cache, or when it holds the answer
// of another address.
std::optional<CachedCatalogue> read(const QString &source);

// Replaces the file as a whole; the problem as text, empty on success.
QString write(const QString &source, const CachedCatalogue &catalogue);

// "40 seconds", "5 minutes", "3 hours", "2 days".
QString ageText(qint64 seconds);

} // namespace catalogue_cache
