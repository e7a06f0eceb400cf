// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>
#include <stdexcept>

// A catalogue reply that is not what the catalogue promises (a number where a
// name should be, an entry that is not an object).
class UnreadableCatalogueException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One entry of the icon catalogue: a category (its names) or an icon (its
// picture's address). The names are optional; "en" is also the category's key
// in the icon-list address.
struct EmojiModelClass {
    // The picture of an icon entry without an "icon" value: the bundled default.
    static inline const QString defaultIconPath = QStringLiteral("assets/images/default_icon.png");

    std::optional<QString> th;
    std::optional<QString> ms;
    std::optional<QString> fil;
    std::optional<QString> idn;
    std::optional<QString> vi;
    std::optional<QString> zh;
    std::optional<QString> en;
    std::optional<int> id;
    // The picture's full address (catalogue base URL, "/images/", the value
    // of "icon"), or defaultIconPath.
    QString icon = defaultIconPath;

    // Throws UnreadableCatalogueException when a key holds a value of another
    // type (null counts as missing).
    static EmojiModelClass fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    // The name to show: Chinese when asked and present, else English; a
    // missing name falls back to the other language, then to empty.
    QString displayName(bool chinese) const;
    // Whether the picture is the bundled default rather than an address.
    bool usesDefaultIcon() const { return icon == defaultIconPath; }

    friend bool operator==(const EmojiModelClass &, const EmojiModelClass &) = default;
};
