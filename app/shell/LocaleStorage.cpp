#include "shell/LocaleStorage.h"

#include "shell/KeyValueStore.h"

namespace {
const QString languageCodeKey = QStringLiteral("languageCode");
}

LocaleStorage::LocaleStorage(KeyValueStore &store) : m_store(store) {}

std::optional<QString> LocaleStorage::loadLocale() const { return m_store.string(languageCodeKey); }

void LocaleStorage::saveLocale(const QString &code) { m_store.setString(languageCodeKey, code); }
