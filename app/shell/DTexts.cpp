// SPDX-License-Identifier: Apache-2.0
#include "shell/DTexts.h"

#include "shell/LanguageProvider.h"

#include <array>

namespace {

struct TextRow {
    const char *key;
    const char *english;
    const char *chinese;
};

// Expands the same table that generates the methods in the header, so keys and methods stay in
// step. The array's size is deduced from the rows.
#define OVRINTA_DTEXTS_ROW(method, key, en, zh) TextRow{key, en, zh},
constexpr std::array textRows{OVRINTA_DTEXTS(OVRINTA_DTEXTS_ROW)};
#undef OVRINTA_DTEXTS_ROW

} // namespace

DTexts::DTexts(const QString &languageCode) : chinese_(languageCode == LanguageProvider::chinese) {}

// A linear, case-sensitive search by key. A match returns the wording in this object's language,
// and an unknown key gives nullopt.
std::optional<QString> DTexts::text(const QString &key) const
{
    for (const TextRow &row : textRows) {
        if (key == QLatin1String(row.key))
            return pick(row.english, row.chinese);
    }
    return std::nullopt;
}

QStringList DTexts::keys()
{
    QStringList names;
    names.reserve(int(textRows.size()));
    for (const TextRow &row : textRows)
        names.append(QString::fromLatin1(row.key));
    return names;
}
