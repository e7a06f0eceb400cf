// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QVariant>

// JSON text of a record value: a RecordMap becomes an object with its keys in
// their order, a QVariantList an array, a double a number with a fractional
// part (14.0, not 14), an integer a whole number, a null QVariant null.
// QJsonDocument cannot do this: it sorts keys and drops the ".0".
QByteArray recordJsonText(const QVariant &value);

// A parsed JSON value as a record value: objects become RecordMaps, arrays
// QVariantLists, numbers doubles.
QVariant recordValueFromJson(const QJsonValue &value);
