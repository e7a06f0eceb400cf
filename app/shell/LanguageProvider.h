// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "shell/LocaleStorage.h"
#include "shell/ObservableState.h"

#include <QLocale>
#include <QString>

class KeyValueStore;

// The interface language, "en" or "zh" (registry entry; Providers::languageProvider()).
// It starts from the stored "languageCode", or on a first start from the
// system's language (Chinese gives "zh", anything else "en"), and changes
// only through changeLocale(), which stores the new code and notifies.
// It keeps CurrentLanguage (the texts table's language) in step. Widgets
// that show texts connect to changed() and re-read their DTexts.
class LanguageProvider : public ObservableState {
    Q_OBJECT
  public:
    static inline const QString english = QStringLiteral("en");
    static inline const QString chinese = QStringLiteral("zh");

    // Uses KeyValueStore::current() and the system locale.
    explicit LanguageProvider(QObject *parent = nullptr);
    LanguageProvider(KeyValueStore &store, const QLocale &systemLocale, QObject *parent = nullptr);

    QString locale() const { return locale_; }
    bool isChinese() const { return locale_ == chinese; }
    LocaleStorage &localeStorage() { return localeStorage_; }

    void changeLocale(const QString &code);

    static QString initialLocale(const LocaleStorage &storage, const QLocale &systemLocale);

  private:
    LocaleStorage localeStorage_;
    QString locale_;
};
