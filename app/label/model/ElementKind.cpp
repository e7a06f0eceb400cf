// SPDX-License-Identifier: Apache-2.0
#include "label/model/ElementKind.h"

// Translates element kinds to their two text forms and back, all through kElementKinds. Kind to
// text indexes the table directly; text to kind searches it for an exact, case-sensitive match and
// returns nothing when none fits.
QString kindKey(ElementKind kind)
{
    return QString::fromLatin1(elementKindInfo(kind).key);
}

QString databaseType(ElementKind kind)
{
    return QString::fromLatin1(elementKindInfo(kind).databaseType);
}

std::optional<ElementKind> kindFromKey(QStringView key)
{
    for (const ElementKindInfo &info : kElementKinds) {
        if (key == QLatin1String(info.key))
            return info.kind;
    }
    return std::nullopt;
}

std::optional<ElementKind> kindFromDatabaseType(QStringView type)
{
    for (const ElementKindInfo &info : kElementKinds) {
        if (type == QLatin1String(info.databaseType))
            return info.kind;
    }
    return std::nullopt;
}
