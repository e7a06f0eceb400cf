// SPDX-License-Identifier: Apache-2.0
#include "records/WidgetContainerModelClass.h"

#include "records/RecordJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace {

// Converts one label element between its struct and a RecordMap, in both directions. Plain values
// pass through the orNull overloads and asFlag on the way out and through the record_read helpers
// on the way in. The three table lists travel as JSON text: cellsJson and numbersJson build nested
// QVariantLists for recordJsonText, while readCells and readNumbers take the text apart again
// after outerArray has checked its outline. Both directions must use the same keys and the same
// encoding for each field.
template <class T> QVariant orNull(const std::optional<T> &value)
{
    return value ? QVariant(*value) : QVariant();
}

// Overload resolution prefers this non-template function over the template for an optional int, so
// id, rowCount and columnCount are stored as 64-bit integers like mainContainerId.
QVariant orNull(const std::optional<int> &value)
{
    return value ? QVariant(qint64(*value)) : QVariant();
}

qint64 asFlag(bool value)
{
    return value ? 1 : 0;
}

// Keeps three states apart: absent gives null, false gives 0 and true gives 1. Without this
// overload the template would store a bool instead of an integer.
QVariant orNull(const std::optional<bool> &value)
{
    return value ? QVariant(asFlag(*value)) : QVariant();
}

// Each cell goes through its own toMap, so the keys of a cell object are decided by GridCell. An
// absent list gives null, while a list with no tables gives the text "[]"; outerArray keeps that
// difference when reading.
QVariant cellsJson(const std::optional<QList<QList<GridCell>>> &tables)
{
    if (!tables)
        return {};
    QVariantList outer;
    for (const QList<GridCell> &cells : *tables) {
        QVariantList inner;
        for (const GridCell &cell : cells)
            inner.append(QVariant::fromValue(cell.toMap()));
        // The explicit QVariant is needed: appending a bare QVariantList would pick the overload
        // that adds its items one by one, and the level of nesting would be lost.
        outer.append(QVariant(inner));
    }
    return QString::fromUtf8(recordJsonText(outer));
}

// One table with the heights 10 and 12.5 becomes the text [[10.0,12.5]]; recordJsonText adds the
// ".0".
QVariant numbersJson(const std::optional<QList<QList<double>>> &tables)
{
    if (!tables)
        return {};
    QVariantList outer;
    for (const QList<double> &numbers : *tables) {
        QVariantList inner;
        for (double number : numbers)
            inner.append(number);
        outer.append(QVariant(inner));
    }
    return QString::fromUtf8(recordJsonText(outer));
}

// The outer array of a table column's JSON text; an empty optional for NULL.
bool outerArray(const RecordMap &map, QStringView key, std::optional<QJsonArray> &out,
                RecordError &error)
{
    // A missing key and a stored null are treated alike: success, with out left empty. Callers
    // must therefore test out as well as the result.
    const QVariant value = map.value(key);
    out.reset();
    if (!value.isValid() || value.isNull())
        return true;
    if (value.typeId() != QMetaType::QString) {
        error.message = QStringLiteral("\"%1\" is not JSON text").arg(key);
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(value.toString().toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isArray()) {
        error.message = QStringLiteral("\"%1\" is not a JSON array").arg(key);
        return false;
    }
    out = document.array();
    // Checked here because toArray() on anything but an array gives an empty one, so a malformed
    // table would pass as a table without items. The callers rely on this and convert each inner
    // value without another test.
    for (const QJsonValue &inner : *out) {
        if (!inner.isArray()) {
            error.message = QStringLiteral("\"%1\" is not an array of arrays").arg(key);
            return false;
        }
    }
    return true;
}

// out is cleared first and assigned only after every cell has been read, so a failure leaves it
// absent, never partly filled.
bool readCells(const RecordMap &map, std::optional<QList<QList<GridCell>>> &out, RecordError &error)
{
    std::optional<QJsonArray> outer;
    out.reset();
    if (!outerArray(map, u"tablesCells", outer, error))
        return false;
    if (!outer)
        return true;
    QList<QList<GridCell>> tables;
    for (const QJsonValue &innerValue : *outer) {
        QList<GridCell> cells;
        for (const QJsonValue &cellValue : innerValue.toArray()) {
            if (!cellValue.isObject()) {
                error.message = QStringLiteral("a cell of \"tablesCells\" is not an object");
                return false;
            }
            // The cell passes through a RecordMap so that GridCell::fromMap can check it. All its
            // numbers are doubles by then, whole ones included.
            const std::optional<GridCell> cell =
                GridCell::fromMap(recordValueFromJson(cellValue).value<RecordMap>(), error);
            if (!cell) {
                // Puts the column in front of the reason given by GridCell, so the message tells
                // where the bad cell was found.
                error.message = QStringLiteral("a cell of \"tablesCells\": ") + error.message;
                return false;
            }
            cells.append(*cell);
        }
        tables.append(cells);
    }
    out = tables;
    return true;
}

// Shared by the row heights and the column widths, with key naming the column in messages. As in
// readCells, out is set only once every table has been read.
bool readNumbers(const RecordMap &map, QStringView key, std::optional<QList<QList<double>>> &out,
                 RecordError &error)
{
    std::optional<QJsonArray> outer;
    out.reset();
    if (!outerArray(map, key, outer, error))
        return false;
    if (!outer)
        return true;
    QList<QList<double>> tables;
    for (const QJsonValue &innerValue : *outer) {
        QList<double> numbers;
        for (const QJsonValue &number : innerValue.toArray()) {
            if (!number.isDouble()) {
                error.message =
                    QStringLiteral("\"%1\" holds something that is not a number").arg(key);
                return false;
            }
            numbers.append(number.toDouble());
        }
        tables.append(numbers);
    }
    out = tables;
    return true;
}

} // namespace

// The order of the inserts is the column order the header promises, so a new field belongs at its
// column's place and also needs a reader in fromMap.
RecordMap WidgetContainerModelClass::toMap() const
{
    RecordMap map;
    map.insert(QStringLiteral("id"), orNull(id));
    map.insert(QStringLiteral("mainContainerId"), qint64(mainContainerId));
    map.insert(QStringLiteral("type"), type);
    map.insert(QStringLiteral("contentData"), contentData);
    map.insert(QStringLiteral("offsetDx"), offsetDx);
    map.insert(QStringLiteral("offsetDy"), offsetDy);
    map.insert(QStringLiteral("widthSize"), widthSize);
    map.insert(QStringLiteral("height"), orNull(height));
    map.insert(QStringLiteral("rotation"), orNull(rotation));
    map.insert(QStringLiteral("isBold"), asFlag(isBold));
    map.insert(QStringLiteral("isUnderline"), asFlag(isUnderline));
    map.insert(QStringLiteral("isItalic"), asFlag(isItalic));
    map.insert(QStringLiteral("isTextStrikeThrough"), asFlag(isTextStrikeThrough));
    map.insert(QStringLiteral("fontSize"), orNull(fontSize));
    map.insert(QStringLiteral("alignment"), orNull(alignment));
    map.insert(QStringLiteral("barEncodingType"), orNull(barEncodingType));
    map.insert(QStringLiteral("shapeTypes"), orNull(shapeTypes));
    map.insert(QStringLiteral("isRectangle"), asFlag(isRectangle));
    map.insert(QStringLiteral("isRoundRectangle"), asFlag(isRoundRectangle));
    map.insert(QStringLiteral("isCircularFixed"), asFlag(isCircularFixed));
    map.insert(QStringLiteral("isCircularNotFixed"), asFlag(isCircularNotFixed));
    map.insert(QStringLiteral("widgetLineWidth"), orNull(widgetLineWidth));
    map.insert(QStringLiteral("isFixedFigureSize"), asFlag(isFixedFigureSize));
    map.insert(QStringLiteral("trueShapeWidth"), orNull(trueShapeWidth));
    map.insert(QStringLiteral("trueShapeHeight"), orNull(trueShapeHeight));
    map.insert(QStringLiteral("selectedEmojiIcons"), orNull(selectedEmojiIcons));
    map.insert(QStringLiteral("rowCount"), orNull(rowCount));
    map.insert(QStringLiteral("columnCount"), orNull(columnCount));
    map.insert(QStringLiteral("tablesCells"), cellsJson(tablesCells));
    map.insert(QStringLiteral("tablesRowHeights"), numbersJson(tablesRowHeights));
    map.insert(QStringLiteral("tablesColumnWidths"), numbersJson(tablesColumnWidths));
    map.insert(QStringLiteral("qrErrorLevel"), orNull(qrErrorLevel));
    // Uses orNull and not asFlag like the other flags, because an absent choice must stay distinct
    // from "off".
    map.insert(QStringLiteral("showText"), orNull(showText));
    map.insert(QStringLiteral("dataMatrixShape"), orNull(dataMatrixShape));
    return map;
}

std::optional<WidgetContainerModelClass> WidgetContainerModelClass::fromMap(const RecordMap &map,
                                                                            RecordError &error)
{
    using namespace record_read;
    WidgetContainerModelClass r;
    // The readers run in order and the first failure ends the chain, which leaves error as that
    // reader set it. The record is returned only when all of them succeed.
    if (!optionalInt(map, u"id", r.id, error) ||
        !requireInt(map, u"mainContainerId", r.mainContainerId, error) ||
        !requireString(map, u"type", r.type, error) ||
        !requireString(map, u"contentData", r.contentData, error) ||
        !requireDouble(map, u"offsetDx", r.offsetDx, error) ||
        !requireDouble(map, u"offsetDy", r.offsetDy, error) ||
        !requireDouble(map, u"widthSize", r.widthSize, error) ||
        !optionalDouble(map, u"height", r.height, error) ||
        !optionalDouble(map, u"rotation", r.rotation, error) ||
        !optionalDouble(map, u"fontSize", r.fontSize, error) ||
        !optionalString(map, u"alignment", r.alignment, error) ||
        !optionalString(map, u"barEncodingType", r.barEncodingType, error) ||
        !optionalString(map, u"shapeTypes", r.shapeTypes, error) ||
        !optionalDouble(map, u"widgetLineWidth", r.widgetLineWidth, error) ||
        !optionalDouble(map, u"trueShapeWidth", r.trueShapeWidth, error) ||
        !optionalDouble(map, u"trueShapeHeight", r.trueShapeHeight, error) ||
        !optionalBytes(map, u"selectedEmojiIcons", r.selectedEmojiIcons, error) ||
        !optionalInt(map, u"rowCount", r.rowCount, error) ||
        !optionalInt(map, u"columnCount", r.columnCount, error) ||
        !readCells(map, r.tablesCells, error) ||
        !readNumbers(map, u"tablesRowHeights", r.tablesRowHeights, error) ||
        !readNumbers(map, u"tablesColumnWidths", r.tablesColumnWidths, error) ||
        !optionalString(map, u"qrErrorLevel", r.qrErrorLevel, error) ||
        !optionalString(map, u"dataMatrixShape", r.dataMatrixShape, error))
        return std::nullopt;
    // The flags stay out of the chain above: these reads take no error argument and cannot reject
    // the record.
    r.isBold = flag(map, u"isBold");
    r.isUnderline = flag(map, u"isUnderline");
    r.isItalic = flag(map, u"isItalic");
    r.isTextStrikeThrough = flag(map, u"isTextStrikeThrough");
    r.isRectangle = flag(map, u"isRectangle");
    r.isRoundRectangle = flag(map, u"isRoundRectangle");
    r.isCircularFixed = flag(map, u"isCircularFixed");
    r.isCircularNotFixed = flag(map, u"isCircularNotFixed");
    r.isFixedFigureSize = flag(map, u"isFixedFigureSize");
    // Stays an optional, so that a row without the choice can be told from one that hides the
    // text.
    r.showText = optionalFlag(map, u"showText");
    return r;
}
