// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

#include <optional>

class KeyValueStore;

// The interface language in the key-value store, under "languageCode".
class LocaleStorage {
  public:
    explicit LocaleStorage(KeyValueStore &store);

    std::optional<QString> loadLocale() const;
    // The write finishes in the background; a failed write only reaches the
    // debug log and the language stays changed for this run.
    void saveLocale(const QString &code);

  private:
    KeyValueStore &store_;
};
