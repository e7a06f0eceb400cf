// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/GridCell.h"
#include "label/model/RecordMap.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// One element of a saved label: a row of WidgetContainerTable. Which fields
// each element kind fills is decided by ElementRecords.
struct WidgetContainerModelClass {
    std::optional<int> id; // absent until inserted
    int mainContainerId = 0;
    QString type; // the kind's database type: "Text", "Barcode", …
    QString contentData;
    double offsetDx = 0.0;
    double offsetDy = 0.0;
    double widthSize = 0.0;
    std::optional<double> height;
    std::optional<double> rotation; // radians
    bool isBold = false;
    bool isUnderline = false;
    bool isItalic = false;
    bool isTextStrikeThrough = false;
    std::optional<double> fontSize;
    std::optional<QString> alignment;
    std::optional<QString> barEncodingType;
    std::optional<QString> shapeTypes;
    bool isRectangle = false;
    bool isRoundRectangle = false;
    bool isCircularFixed = false;
    bool isCircularNotFixed = false;
    std::optional<double> widgetLineWidth;
    bool isFixedFigureSize = false;
    std::optional<double> trueShapeWidth;
    std::optional<double> trueShapeHeight;
    std::optional<QByteArray> selectedEmojiIcons;
    std::optional<int> rowCount;
    std::optional<int> columnCount;
    // One inner list per table; a saved table row holds exactly one.
    std::optional<QList<QList<GridCell>>> tablesCells;
    std::optional<QList<QList<double>>> tablesRowHeights;
    std::optional<QList<QList<double>>> tablesColumnWidths;
    // A QR code's error correction level: "L", "M", "Q" or "H".
    std::optional<QString> qrErrorLevel;
    // Whether a barcode shows its human-readable text; absent in rows and
    // files made before there was a choice.
    std::optional<bool> showText;
    // A DataMatrix symbol's shape: "square" or "rectangular".
    std::optional<QString> dataMatrixShape;

    // The 34 keys in column order: flags as the integers 1 and 0, absent
    // values as NULL, the three table lists as JSON text ([[…]]) with every
    // number written with a fractional part.
    RecordMap toMap() const;
    // Nothing (and the error) when a required value is missing or of another
    // type, or a table list's JSON is not an array of arrays of its items.
    static std::optional<WidgetContainerModelClass> fromMap(const RecordMap &map,
                                                            RecordError &error);
};
