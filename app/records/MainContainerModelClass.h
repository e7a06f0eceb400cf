// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/RecordMap.h"

#include <QByteArray>
#include <QString>

#include <optional>

// One saved label: a row of MainContainerTable.
struct MainContainerModelClass {
    std::optional<int> id; // absent until inserted
    QString containerName;
    int containerHeight = 0;                            // millimetres
    int containerWidth = 0;                             // millimetres
    std::optional<QByteArray> containerImageBitmapData; // the thumbnail's PNG bytes
    std::optional<QString> subCategories;
    std::optional<QString> printerType;

    // The seven keys in column order; "id" is present and NULL for a new
    // record, so that SQLite assigns the id.
    RecordMap toMap() const;
    // Nothing (and the error) when the name or the size is missing or of
    // another type.
    static std::optional<MainContainerModelClass> fromMap(const RecordMap &map, RecordError &error);

    friend bool operator==(const MainContainerModelClass &,
                           const MainContainerModelClass &) = default;
};

// The printer type of every template this application saves.
inline const QString kThermalPrinterType = QStringLiteral("Thermal");
