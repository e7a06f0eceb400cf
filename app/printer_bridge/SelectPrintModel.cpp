// SPDX-License-Identifier: Apache-2.0
#include "printer_bridge/SelectPrintModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include <cmath>
#include <limits>

namespace {

// Any JSON value as compact text (QJsonDocument writes only arrays and objects).
QByteArray jsonText(const QJsonValue &value)
{
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // The array around the value is printed as one pair of brackets, so cutting the first and last
    // byte leaves the value alone: 40 becomes [40] and then 40 again.
    return array.mid(1, array.size() - 2);
}

// Quotes the value as JSON, so text stays recognisable: "40" in maxWidth gives must be a whole
// number, not "40", with the quotes kept.
[[noreturn]] void wrongType(const char *key, const QJsonValue &value, const char *wanted)
{
    throw CatalogueFormatError(std::string("Printer model field \"") + key + "\" must be " +
                               wanted + ", not " + jsonText(value).toStdString());
}

std::optional<int> integerField(const QJsonObject &json, const char *key)
{
    const QJsonValue value = json.value(QLatin1String(key));
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    const double number = value.toDouble();
    // 40 and 40.0 pass, 40.5 fails the trunc test and 3000000000 the range test. The range has to
    // be tested before the cast, because converting a double outside int's range is undefined.
    if (!value.isDouble() || std::trunc(number) != number ||
        number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        wrongType(key, value, "a whole number");
    return static_cast<int>(number);
}

std::optional<QString> textField(const QJsonObject &json, const char *key)
{
    const QJsonValue value = json.value(QLatin1String(key));
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    if (!value.isString())
        wrongType(key, value, "text");
    return value.toString();
}

template <typename T> QJsonValue jsonOf(const std::optional<T> &field)
{
    return field ? QJsonValue(*field) : QJsonValue(QJsonValue::Null);
}

} // namespace

SelectPrintModel SelectPrintModel::fromJson(const QJsonObject &json)
{
    SelectPrintModel model;
    model.id = integerField(json, "id");
    model.modelNo = textField(json, "modelNo");
    model.defaultHight = integerField(json, "defaultHight");
    model.defaultWidth = integerField(json, "defaultWidth");
    model.maxHight = integerField(json, "maxHight");
    model.maxWidth = integerField(json, "maxWidth");
    model.pidNo = textField(json, "pidNo");
    model.command = textField(json, "command");
    return model;
}

QByteArray SelectPrintModel::toJson() const
{
    // QJsonObject sorts its keys, so the object is written field by field.
    const std::pair<const char *, QJsonValue> fields[] = {
        {"id", jsonOf(id)},
        {"modelNo", jsonOf(modelNo)},
        {"defaultHight", jsonOf(defaultHight)},
        {"defaultWidth", jsonOf(defaultWidth)},
        {"maxHight", jsonOf(maxHight)},
        {"maxWidth", jsonOf(maxWidth)},
        {"pidNo", jsonOf(pidNo)},
        {"command", jsonOf(command)},
    };
    QByteArray text = "{";
    for (const auto &[key, value] : fields) {
        // Before the first field the text is just the opening brace, so a size above 1 means a
        // field is already there and needs a comma after it.
        if (text.size() > 1)
            text += ',';
        // The key goes in unescaped, which works for the plain literals above; the value goes
        // through jsonText, which escapes quotes inside it.
        text += '"' + QByteArray(key) + "\":" + jsonText(value);
    }
    return text + '}';
}
