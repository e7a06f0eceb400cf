// SPDX-License-Identifier: Apache-2.0
#include "records/MainContainerModelClass.h"

namespace {

// Converts a saved label between its struct and a RecordMap. toMap writes each field under its
// key, with absent optionals as an invalid QVariant through orNull, and fromMap reads the same
// seven keys back. A key renamed on one side must be renamed on the other.
template <class T> QVariant orNull(const std::optional<T> &value)
{
    return value ? QVariant(*value) : QVariant();
}

} // namespace

RecordMap MainContainerModelClass::toMap() const
{
    RecordMap map;
    // Written out instead of through orNull, which would store a plain int: like the two sizes,
    // the id goes into the map as a 64-bit integer.
    map.insert(QStringLiteral("id"), id ? QVariant(qint64(*id)) : QVariant());
    map.insert(QStringLiteral("containerName"), containerName);
    map.insert(QStringLiteral("containerHeight"), qint64(containerHeight));
    map.insert(QStringLiteral("containerWidth"), qint64(containerWidth));
    map.insert(QStringLiteral("containerImageBitmapData"), orNull(containerImageBitmapData));
    map.insert(QStringLiteral("subCategories"), orNull(subCategories));
    map.insert(QStringLiteral("printerType"), orNull(printerType));
    return map;
}

std::optional<MainContainerModelClass> MainContainerModelClass::fromMap(const RecordMap &map,
                                                                        RecordError &error)
{
    using namespace record_read;
    MainContainerModelClass record;
    // The chain stops at the first reader that fails, so no later reader runs and the half-filled
    // record is dropped.
    if (!optionalInt(map, u"id", record.id, error) ||
        !requireString(map, u"containerName", record.containerName, error) ||
        !requireInt(map, u"containerHeight", record.containerHeight, error) ||
        !requireInt(map, u"containerWidth", record.containerWidth, error) ||
        !optionalBytes(map, u"containerImageBitmapData", record.containerImageBitmapData, error) ||
        !optionalString(map, u"subCategories", record.subCategories, error) ||
        !optionalString(map, u"printerType", record.printerType, error))
        return std::nullopt;
    return record;
}
