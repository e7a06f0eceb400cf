// SPDX-License-Identifier: Apache-2.0
#include "shell/LocaleStorage.h"

#include "shell/KeyValueStore.h"

namespace {
// Reads and writes the language code under one fixed key, passing it on unchecked; without a
// stored string, loading gives nullopt.
const QString languageCodeKey = QStringLiteral("languageCode");
}

LocaleStorage::LocaleStorage(KeyValueStore &store) : store_(store) {}

std::optional<QString> LocaleStorage::loadLocale() const
{
    return store_.string(languageCodeKey);
}

void LocaleStorage::saveLocale(const QString &code)
{
    store_.setString(languageCodeKey, code);
}
