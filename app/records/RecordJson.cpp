// SPDX-License-Identifier: Apache-2.0
#include "records/RecordJson.h"

#include "label/model/RecordMap.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>

#include <cmath>

namespace {

// Writes record values as JSON text and turns parsed JSON back into record values. appendValue
// walks a QVariant recursively and appends every piece to one shared byte array;
// recordValueFromJson recurses the same way over a QJsonValue. The two are not exact inverses:
// integers come back as doubles, and bytes come back as their base64 text.
void appendString(QByteArray &out, const QString &text)
{
    out.append('"');
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case '"':
            out.append("\\\"");
            break;
        case '\\':
            out.append("\\\\");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\t':
            out.append("\\t");
            break;
        default:
            if (u < 0x20)
                out.append(QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0')).toLatin1());
            else
                out.append(QString(c).toUtf8());
        }
    }
    out.append('"');
}

void appendDouble(QByteArray &out, double number)
{
    // JSON has no notation for infinity or NaN.
    if (!std::isfinite(number)) {
        out.append("null");
        return;
    }
    // The shortest digits that still read back as the same double. 14.0 gives "14" and needs the
    // ".0" added to stay recognisable as a double; 12.5 and 1e+20 already show it and stay as they
    // are.
    QByteArray text = QByteArray::number(number, 'g', QLocale::FloatingPointShortest);
    if (!text.contains('.') && !text.contains('e'))
        text.append(".0");
    out.append(text);
}

void appendValue(QByteArray &out, const QVariant &value)
{
    // Comes before the type tests, since an invalid QVariant would otherwise reach the default
    // case and be written as an empty string.
    if (!value.isValid() || value.isNull()) {
        out.append("null");
        return;
    }
    // RecordMap is not a built-in meta type with a constant the switch could name, so it is
    // compared by its meta type first.
    if (value.metaType() == QMetaType::fromType<RecordMap>()) {
        const RecordMap map = value.value<RecordMap>();
        out.append('{');
        bool first = true;
        for (const RecordMap::Entry &entry : map.entries()) {
            if (!first)
                out.append(',');
            first = false;
            appendString(out, entry.first);
            out.append(':');
            appendValue(out, entry.second);
        }
        out.append('}');
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QVariantList: {
        out.append('[');
        bool first = true;
        for (const QVariant &item : value.toList()) {
            if (!first)
                out.append(',');
            first = false;
            appendValue(out, item);
        }
        out.append(']');
        return;
    }
    case QMetaType::Bool:
        out.append(value.toBool() ? "true" : "false");
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        appendDouble(out, value.toDouble());
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        out.append(QByteArray::number(value.toLongLong()));
        return;
    case QMetaType::QByteArray:
        appendString(out, QString::fromLatin1(value.toByteArray().toBase64()));
        return;
    default:
        appendString(out, value.toString());
    }
}

} // namespace

QByteArray recordJsonText(const QVariant &value)
{
    QByteArray out;
    appendValue(out, value);
    return out;
}

QVariant recordValueFromJson(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Object: {
        RecordMap map;
        const QJsonObject object = value.toObject();
        // QJsonObject iterates in sorted key order, so the map gets its keys in that order, not in
        // the order of the text.
        for (auto it = object.begin(); it != object.end(); ++it)
            map.insert(it.key(), recordValueFromJson(it.value()));
        return QVariant::fromValue(map);
    }
    case QJsonValue::Array: {
        QVariantList list;
        for (const QJsonValue &item : value.toArray())
            list.append(recordValueFromJson(item));
        return list;
    }
    // JSON does not tell integers from doubles: both 3 and 3.0 arrive here as the double 3.0.
    case QJsonValue::Double:
        return value.toDouble();
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Null:
    case QJsonValue::Undefined:
    default:
        return {};
    }
}
