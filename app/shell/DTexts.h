// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "shell/DTextsTable.h"

#include <QString>
#include <QStringList>

#include <optional>

// The program's vocabulary: one method per text, returning the Chinese
// wording when the language is "zh" and the English one otherwise.
//
//   label->setText(DTexts().newLabel());      // the run's current language
//   DTexts(LanguageProvider::chinese).save();  // a given language
//
// DTexts() reads CurrentLanguage, which the run's LanguageProvider keeps in
// step. A widget re-reads its texts when the language changes:
//   connect(&Providers::languageProvider(), &ObservableState::changed, this,
//   &MyScreen::retranslate);
class DTexts {
  public:
    DTexts();
    explicit DTexts(const QString &languageCode);

#define OVRINTA_DTEXTS_METHOD(method, key, en, zh)                                                 \
    QString method() const                                                                         \
    {                                                                                              \
        return pick(en, zh);                                                                       \
    }
    OVRINTA_DTEXTS(OVRINTA_DTEXTS_METHOD)
#undef OVRINTA_DTEXTS_METHOD

    // Lookup by key name ("delete", "pMessage"); empty when there is no such key.
    std::optional<QString> text(const QString &key) const;
    static QStringList keys();

    bool isChinese() const
    {
        return chinese_;
    }

  private:
    QString pick(const char *english, const char *chinese) const
    {
        return QString::fromUtf8(chinese_ ? chinese : english);
    }

    bool chinese_;
};
