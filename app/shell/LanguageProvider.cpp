// SPDX-License-Identifier: Apache-2.0
#include "shell/LanguageProvider.h"

#include "shell/CurrentLanguage.h"
#include "shell/KeyValueStore.h"

LanguageProvider::LanguageProvider(QObject *parent)
    : LanguageProvider(KeyValueStore::current(), QLocale::system(), parent)
{
}

LanguageProvider::LanguageProvider(KeyValueStore &store, const QLocale &systemLocale,
                                   QObject *parent)
    : ObservableState(parent), localeStorage_(store),
      locale_(initialLocale(localeStorage_, systemLocale))
{
    CurrentLanguage::setChinese(isChinese());
}

QString LanguageProvider::initialLocale(const LocaleStorage &storage, const QLocale &systemLocale)
{
    // Only the program writes the stored code; anything but its two
    // languages (a hand-edited file) is ignored rather than left to fail.
    const std::optional<QString> stored = storage.loadLocale();
    if (stored && (*stored == english || *stored == chinese))
        return *stored;
    return systemLocale.language() == QLocale::Chinese ? chinese : english;
}

void LanguageProvider::changeLocale(const QString &code)
{
    locale_ = code;
    localeStorage_.saveLocale(code);
    CurrentLanguage::setChinese(isChinese());
    notifyListeners();
}
