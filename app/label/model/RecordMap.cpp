// SPDX-License-Identifier: Apache-2.0
#include "label/model/RecordMap.h"

#include <cmath>
#include <limits>

// Keeps a record as an ordered list of key and value pairs and reads typed values back out of it.
// Lookups scan the list, and an insert under a present key replaces the value in place, so a key
// occurs once and keeps its first position. The record_read functions fetch through value(), so an
// absent key and a stored null look the same to them: a required read fails, an optional one
// succeeds with nothing. Texts are not parsed, so "5" is refused where a number is asked for.
void RecordMap::insert(const QString &key, QVariant value)
{
    for (Entry &entry : entries_) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    entries_.append({key, std::move(value)});
}

bool RecordMap::contains(QStringView key) const
{
    for (const Entry &entry : entries_) {
        if (entry.first == key)
            return true;
    }
    return false;
}

QVariant RecordMap::value(QStringView key) const
{
    for (const Entry &entry : entries_) {
        if (entry.first == key)
            return entry.second;
    }
    return {};
}

namespace {

// The invalid QVariant that value() returns for an absent key counts as null. An empty text does
// not, so requireString accepts it.
bool isNull(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

// Bool is not in this list, so a stored true is refused as a number and does not count as 1 in
// flag().
bool isIntegerType(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
        return true;
    default:
        return false;
    }
}

// An int, or a whole double within int's range (JSON has one number type).
std::optional<int> asInt(const QVariant &value)
{
    if (isIntegerType(value)) {
        // Widened to 64 bits so that the range is checked before narrowing: 3000000000 gives
        // nothing instead of a wrapped int.
        const qint64 number = value.toLongLong();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            return std::nullopt;
        return int(number);
    }
    if (value.typeId() == QMetaType::Double) {
        const double number = value.toDouble();
        // 3.0 gives 3, while 3.5 fails the trunc test and 1e10 the range test. The range has to be
        // checked before the cast, because converting a double that does not fit an int is
        // undefined.
        if (std::isfinite(number) && std::trunc(number) == number &&
            number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
            return int(number);
    }
    return std::nullopt;
}

// Whole numbers are accepted too, so a stored 60 reads as 60.0.
std::optional<double> asDouble(const QVariant &value)
{
    if (value.typeId() == QMetaType::Double || isIntegerType(value))
        return value.toDouble();
    return std::nullopt;
}

// Returns false so that a reader can set the message and leave in one statement; the text comes
// out as "rowCount" is missing, with the key in quotes.
bool fail(RecordError &error, QStringView key, const char *what)
{
    error.message = QStringLiteral("\"%1\" %2").arg(key, QLatin1String(what));
    return false;
}

} // namespace

namespace record_read {

// As in the other require functions, out is written only on success, so a failed read leaves the
// caller's value as it was.
bool requireString(const RecordMap &map, QStringView key, QString &out, RecordError &error)
{
    const QVariant value = map.value(key);
    if (isNull(value))
        return fail(error, key, "is missing");
    if (value.typeId() != QMetaType::QString)
        return fail(error, key, "is not a text");
    out = value.toString();
    return true;
}

bool requireInt(const RecordMap &map, QStringView key, int &out, RecordError &error)
{
    const QVariant value = map.value(key);
    if (isNull(value))
        return fail(error, key, "is missing");
    const std::optional<int> number = asInt(value);
    if (!number)
        return fail(error, key, "is not a whole number");
    out = *number;
    return true;
}

bool requireDouble(const RecordMap &map, QStringView key, double &out, RecordError &error)
{
    const QVariant value = map.value(key);
    if (isNull(value))
        return fail(error, key, "is missing");
    const std::optional<double> number = asDouble(value);
    if (!number)
        return fail(error, key, "is not a number");
    out = *number;
    return true;
}

bool optionalString(const RecordMap &map, QStringView key, std::optional<QString> &out,
                    RecordError &error)
{
    const QVariant value = map.value(key);
    // Cleared before any check, so neither an absent value nor a failed read leaves an earlier
    // result in out.
    out.reset();
    if (isNull(value))
        return true;
    if (value.typeId() != QMetaType::QString)
        return fail(error, key, "is not a text");
    out = value.toString();
    return true;
}

bool optionalInt(const RecordMap &map, QStringView key, std::optional<int> &out, RecordError &error)
{
    const QVariant value = map.value(key);
    out.reset();
    if (isNull(value))
        return true;
    out = asInt(value);
    return out ? true : fail(error, key, "is not a whole number");
}

bool optionalDouble(const RecordMap &map, QStringView key, std::optional<double> &out,
                    RecordError &error)
{
    const QVariant value = map.value(key);
    out.reset();
    if (isNull(value))
        return true;
    out = asDouble(value);
    return out ? true : fail(error, key, "is not a number");
}

bool optionalBytes(const RecordMap &map, QStringView key, std::optional<QByteArray> &out,
                   RecordError &error)
{
    const QVariant value = map.value(key);
    out.reset();
    if (isNull(value))
        return true;
    if (value.typeId() != QMetaType::QByteArray)
        return fail(error, key, "is not a block of bytes");
    out = value.toByteArray();
    return true;
}

bool flag(const RecordMap &map, QStringView key)
{
    const QVariant value = map.value(key);
    // An empty optional never equals 1, so a text gives false without an error. A double 1.0
    // passes asInt and counts as set.
    return !isNull(value) && asInt(value) == 1;
}

std::optional<bool> optionalFlag(const RecordMap &map, QStringView key)
{
    // Only null or an absent key gives nothing; a value of another type, or a number such as 2,
    // gives false.
    if (isNull(map.value(key)))
        return std::nullopt;
    return flag(map, key);
}

} // namespace record_read
