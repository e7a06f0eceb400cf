// SPDX-License-Identifier: Apache-2.0
#include "elements/emoji/EmojiModelClass.h"

#include "server/AppUrl.h"

#include <QJsonValue>

#include <cmath>
#include <limits>

namespace {

// Converts catalogue entries between JSON and EmojiModelClass. Reading goes key by key through
// helpers that accept a missing or null value and end in this exception for a value of the wrong
// type, so one bad key rejects the whole entry.
[[noreturn]] void refuse(const QString &key, const char *expected)
{
    throw UnreadableCatalogueException(
        QStringLiteral("The catalogue entry's \"%1\" is not %2").arg(key, expected).toStdString());
}

std::optional<QString> optionalText(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        refuse(key, "text");
    return value.toString();
}

std::optional<int> optionalInteger(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    // The NaN default is unequal to its own floor, so a value that is not a number fails the test
    // below. The range is checked before the cast, as converting a double outside int's range is
    // undefined: 3.0 gives 3, while 3.5 and 3e9 are refused.
    const double number = value.toDouble(std::nan(""));
    if (!value.isDouble() || number != std::floor(number) ||
        number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        refuse(key, "a whole number");
    return int(number);
}

// "icon" may be any JSON value; it is used as text. A number keeps its JSON
// spelling.
QString iconText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        // Whole numbers go through an integer because QString::number() keeps six significant
        // digits of a double: 1234567 would become 1.23457e+06. The bound of 1e15 keeps the cast
        // within qint64.
        const double number = value.toDouble();
        return number == std::floor(number) && std::abs(number) < 1e15
                   ? QString::number(qint64(number))
                   : QString::number(number);
    }
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Reached for arrays and objects; refuse() does not return, so no value is needed here.
    refuse(QStringLiteral("icon"), "a file name");
}

void putText(QJsonObject &json, const QString &key, const std::optional<QString> &value)
{
    // A missing value is written as an explicit null, so the key is always present; fromJson()
    // reads both alike.
    json.insert(key, value ? QJsonValue(*value) : QJsonValue());
}

} // namespace

EmojiModelClass EmojiModelClass::fromJson(const QJsonObject &json)
{
    EmojiModelClass entry;
    entry.th = optionalText(json, QStringLiteral("th"));
    entry.ms = optionalText(json, QStringLiteral("ms"));
    entry.fil = optionalText(json, QStringLiteral("fil"));
    entry.idn = optionalText(json, QStringLiteral("idn"));
    entry.vi = optionalText(json, QStringLiteral("vi"));
    entry.zh = optionalText(json, QStringLiteral("zh"));
    entry.en = optionalText(json, QStringLiteral("en"));
    entry.id = optionalInteger(json, QStringLiteral("id"));
    const QJsonValue icon = json.value(QStringLiteral("icon"));
    // Without a value the member keeps its initial default path.
    if (!icon.isUndefined() && !icon.isNull())
        entry.icon = AppUrl::iconImageUrl(iconText(icon));
    return entry;
}

QJsonObject EmojiModelClass::toJson() const
{
    QJsonObject json;
    putText(json, QStringLiteral("th"), th);
    putText(json, QStringLiteral("ms"), ms);
    putText(json, QStringLiteral("fil"), fil);
    putText(json, QStringLiteral("idn"), idn);
    putText(json, QStringLiteral("vi"), vi);
    putText(json, QStringLiteral("zh"), zh);
    putText(json, QStringLiteral("en"), en);
    json.insert(QStringLiteral("id"), id ? QJsonValue(*id) : QJsonValue());
    // This is the address already built by fromJson(), not the bare value the catalogue sent.
    json.insert(QStringLiteral("icon"), icon);
    return json;
}

QString EmojiModelClass::displayName(bool chinese) const
{
    const std::optional<QString> &first = chinese ? zh : en;
    const std::optional<QString> &second = chinese ? en : zh;
    // An empty name counts as missing: with an empty zh and "Food" in en, Chinese gets "Food".
    if (first && !first->isEmpty())
        return *first;
    return second.value_or(QString());
}
