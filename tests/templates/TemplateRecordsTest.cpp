// SPDX-License-Identifier: Apache-2.0
// The map forms of the template records and of table cells.
#include "label/model/GridCell.h"
#include "records/ElementRecords.h"
#include "records/MainContainerModelClass.h"
#include "records/RecordJson.h"
#include "records/WidgetContainerModelClass.h"

#include <gtest/gtest.h>

namespace {

// Pins down the map form in which table cells, templates and elements are stored: the order of the
// keys, the type of each value, and what reading does with missing or mistyped values. The tests
// write a record with toMap, change one key where needed, and read it back with fromMap, which
// yields either a record or an empty optional with a message in the RecordError. Most checks thus
// rest on insert replacing the value of a key that the map already has. The helper here lists the
// keys in map order, which a comparison by lookup would miss.
QStringList keysOf(const RecordMap &map)
{
    QStringList keys;
    for (const RecordMap::Entry &entry : map.entries())
        keys.append(entry.first);
    return keys;
}

// The starting point for tests that spoil a single key. It sets the id of the owning template, the
// type and the content, so that a failed read can be put down to the changed key alone.
RecordMap validWidgetMap()
{
    WidgetContainerModelClass record;
    record.mainContainerId = 4;
    record.type = QStringLiteral("Shape");
    record.contentData = QStringLiteral("Shape");
    return record.toMap();
}

// The whole JSON text is compared, so a key that is added, moved or renamed fails here, as does a
// flag written as true instead of 1.
TEST(GridCellMap, KeysInOrderFlagsAsIntegersFontSizeWithFraction)
{
    // The arguments are row, then column: 1 and 2 appear below as rowIndex 1 and colIndex 2.
    GridCell cell = GridCell::at(1, 2);
    cell.text = QStringLiteral("a");
    cell.isBold = true;
    cell.alignment = CellAlignment::CenterLeft;
    // The font size is left at its default and must come out as 14.0. Written as 14 it would read
    // back as an integer, while the tests below show that fontSize has to be a number with a
    // fraction type.
    EXPECT_EQ(QString::fromUtf8(recordJsonText(QVariant::fromValue(cell.toMap()))),
              QStringLiteral("{\"text\":\"a\",\"colSpan\":1,\"rowSpan\":1,\"rowIndex\":1,"
                             "\"colIndex\":2,\"isTapped\":0,\"isLongPressed\":0,"
                             "\"alignment\":\"Alignment.centerLeft\","
                             "\"textAlign\":\"TextAlign.center\",\"isBold\":1,\"isItalic\":0,"
                             "\"isUnderline\":0,\"fontSize\":14.0}"));
}

TEST(GridCellMap, ReadsBackWithItsFlagsAndAlignment)
{
    GridCell cell = GridCell::at(0, 1);
    cell.isBold = true;
    cell.isLongPressed = true;
    cell.fontSize = 9.5;
    // The cell alignment and the text alignment are separate keys, so each pair has to survive as
    // a pair; BottomCenter goes with Justify.
    const std::pair<CellAlignment, TextAlignment> alignments[] = {
        {CellAlignment::CenterLeft, TextAlignment::Left},
        {CellAlignment::Center, TextAlignment::Center},
        {CellAlignment::CenterRight, TextAlignment::Right},
        {CellAlignment::BottomCenter, TextAlignment::Justify}};
    for (const auto &[alignment, textAlign] : alignments) {
        cell.alignment = alignment;
        cell.textAlign = textAlign;
        RecordError error;
        const std::optional<GridCell> back = GridCell::fromMap(cell.toMap(), error);
        ASSERT_TRUE(back) << error.message.toStdString();
        EXPECT_EQ(*back, cell);
    }
}

// A missing alignment key is accepted and reads as centred, while a key that is present with an
// unknown name or a wrong type makes the whole cell fail.
TEST(GridCellMap, AlignmentMissingReadsCentredAndUnknownOrMistypedFails)
{
    // Both values differ from Center. A centred result can then only come from the default for a
    // missing key, and the other value shows that it was left alone.
    GridCell cell;
    cell.alignment = CellAlignment::BottomCenter;
    cell.textAlign = TextAlignment::Right;
    struct Case {
        const char *key;
        QVariant value; // invalid: the key is left out, as in older records
        bool reads;
        CellAlignment alignment;
        TextAlignment textAlign;
    };
    // In the first case only "alignment" is missing: it reads Center, and the text alignment stays
    // Right. The second case is the mirror image. The last three have no expected values, as they
    // must not read at all.
    const Case cases[] = {
        {"alignment", QVariant(), true, CellAlignment::Center, TextAlignment::Right},
        {"textAlign", QVariant(), true, CellAlignment::BottomCenter, TextAlignment::Center},
        {"alignment", QStringLiteral("Alignment.topLeft"), false, {}, {}},
        {"textAlign", QStringLiteral("right"), false, {}, {}},
        {"alignment", qint64(1), false, {}, {}},
    };
    const RecordMap written = cell.toMap();
    for (const Case &each : cases) {
        // The map is built anew because the key has to be really absent in the first two cases.
        // Inserting an invalid value into the written map would leave the key there with a null.
        RecordMap map;
        for (const RecordMap::Entry &entry : written.entries()) {
            if (entry.first != QLatin1String(each.key))
                map.insert(entry.first, entry.second);
            else if (each.value.isValid())
                map.insert(entry.first, each.value);
        }
        RecordError error;
        const std::optional<GridCell> back = GridCell::fromMap(map, error);
        ASSERT_EQ(back.has_value(), each.reads) << each.key << " " << error.message.toStdString();
        if (back) {
            EXPECT_EQ(back->alignment, each.alignment) << each.key;
            EXPECT_EQ(back->textAlign, each.textAlign) << each.key;
        } else {
            // The message has to name the key, so that a failed read can be traced to its column.
            EXPECT_TRUE(error.message.contains(QLatin1String(each.key)))
                << error.message.toStdString();
        }
    }
}

// A flag is compared with the number one and not tested for truth: 1 and 1.0 are true, while 2,
// the text "1", null and even a boolean true read as false.
TEST(GridCellMap, FlagIsTrueOnlyForTheIntegerOne)
{
    const std::pair<QVariant, bool> cases[] = {{qint64(1), true},   {1.0, true},
                                               {qint64(2), false},  {QStringLiteral("1"), false},
                                               {QVariant(), false}, {true, false}};
    for (const auto &[value, expected] : cases) {
        RecordMap map = GridCell().toMap();
        map.insert(QStringLiteral("isItalic"), value);
        RecordError error;
        // The result is used without a check for emptiness because an odd flag value is no error
        // here; it only reads as false.
        EXPECT_EQ(GridCell::fromMap(map, error)->isItalic, expected)
            << value.toString().toStdString();
    }
}

// Unlike flags and alignments, these six keys have no fallback. Six keys times three bad values,
// less the two valid pairs skipped below, makes 16 failing reads.
TEST(GridCellMap, MissingOrMistypedRequiredKeyFails)
{
    for (const char *key : {"text", "colSpan", "rowSpan", "rowIndex", "colIndex", "fontSize"}) {
        // An invalid variant stands for a missing value, the text is wrong for the numbers, and
        // 1.5 is wrong for the text and for the whole numbers.
        for (const QVariant &bad : {QVariant(), QVariant(QStringLiteral("x")), QVariant(1.5)}) {
            // 1.5 is a proper font size, and "x" below is a proper text, so these pairs would read
            // well.
            if (QLatin1String(key) == QLatin1String("fontSize") &&
                bad.typeId() == QMetaType::Double)
                continue;
            if (QLatin1String(key) == QLatin1String("text") && bad.typeId() == QMetaType::QString)
                continue;
            RecordMap map = GridCell().toMap();
            map.insert(QString::fromLatin1(key), bad);
            RecordError error;
            EXPECT_FALSE(GridCell::fromMap(map, error)) << key;
            EXPECT_TRUE(error.message.contains(QLatin1String(key))) << key;
        }
    }
}

// A record that has not been saved has no id yet, and that must not stop it from being read.
TEST(MainContainerRecord, NewRecordHasNullIdAndNeedsNameAndSize)
{
    MainContainerModelClass record;
    record.containerName = QStringLiteral("Shop");
    record.containerWidth = 40;
    record.containerHeight = 30;
    const RecordMap map = record.toMap();
    // The height comes before the width here, the reverse of the order in which the sizes are set
    // above.
    EXPECT_EQ(keysOf(map),
              (QStringList{"id", "containerName", "containerHeight", "containerWidth",
                           "containerImageBitmapData", "subCategories", "printerType"}));
    EXPECT_TRUE(map.value(u"id").isNull());
    EXPECT_TRUE(map.value(u"containerImageBitmapData").isNull());
    RecordError error;
    // An optional compared with a record is unequal when it is empty, so this line also fails if
    // the map does not read.
    EXPECT_EQ(MainContainerModelClass::fromMap(map, error), record);
    for (const char *key : {"containerName", "containerHeight", "containerWidth"}) {
        // Each round starts from a fresh copy, so only one key is null at a time.
        RecordMap broken = map;
        broken.insert(QString::fromLatin1(key), QVariant());
        EXPECT_FALSE(MainContainerModelClass::fromMap(broken, error)) << key;
    }
}

TEST(WidgetContainerRecord, ThirtyThreeKeysFlagsAsIntegers)
{
    WidgetContainerModelClass record;
    record.type = QStringLiteral("Text");
    record.isBold = true;
    const RecordMap map = record.toMap();
    // The list is exact in names and order, so a new column has to be entered here at the place
    // where toMap writes it.
    EXPECT_EQ(keysOf(map), (QStringList{"id",
                                        "mainContainerId",
                                        "type",
                                        "contentData",
                                        "offsetDx",
                                        "offsetDy",
                                        "widthSize",
                                        "height",
                                        "rotation",
                                        "isBold",
                                        "isUnderline",
                                        "isItalic",
                                        "isTextStrikeThrough",
                                        "fontSize",
                                        "alignment",
                                        "barEncodingType",
                                        "shapeTypes",
                                        "isRectangle",
                                        "isRoundRectangle",
                                        "isCircularFixed",
                                        "isCircularNotFixed",
                                        "widgetLineWidth",
                                        "isFixedFigureSize",
                                        "trueShapeWidth",
                                        "trueShapeHeight",
                                        "selectedEmojiIcons",
                                        "rowCount",
                                        "columnCount",
                                        "tablesCells",
                                        "tablesRowHeights",
                                        "tablesColumnWidths",
                                        "qrErrorLevel",
                                        "showText",
                                        "dataMatrixShape"}));
    EXPECT_EQ(map.value(u"isBold"), QVariant(qint64(1)));
    EXPECT_EQ(map.value(u"isTextStrikeThrough"), QVariant(qint64(0)));
    // A table list that was not set is written as null and not as an empty JSON list.
    EXPECT_TRUE(map.value(u"tablesCells").isNull());
}

// Null is accepted for a flag, in contrast to keys such as type or offsetDx, where the required
// values test expects a failure.
TEST(WidgetContainerRecord, NullFlagReadsFalse)
{
    RecordMap map = validWidgetMap();
    map.insert(QStringLiteral("isRectangle"), QVariant());
    RecordError error;
    const auto record = WidgetContainerModelClass::fromMap(map, error);
    ASSERT_TRUE(record) << error.message.toStdString();
    EXPECT_FALSE(record->isRectangle);
}

// The lists are nested one level deeper than a single table needs: the outer list holds one entry,
// and that entry holds the three heights or widths.
TEST(WidgetContainerRecord, TableListsAsJsonWithFractions)
{
    WidgetContainerModelClass record;
    record.type = QStringLiteral("Table");
    record.tablesRowHeights = QList<QList<double>>{{50.0, 50.0, 50.0}};
    record.tablesColumnWidths = QList<QList<double>>{{100.0, 100.0, 100.0}};
    record.tablesCells = QList<QList<GridCell>>{{GridCell::at(0, 0)}};
    const RecordMap map = record.toMap();
    // Whole numbers keep their ".0" in the text. In the other direction, [["50"]] with a quoted
    // number is refused.
    EXPECT_EQ(map.value(u"tablesRowHeights").toString(), QStringLiteral("[[50.0,50.0,50.0]]"));
    EXPECT_EQ(map.value(u"tablesColumnWidths").toString(), QStringLiteral("[[100.0,100.0,100.0]]"));
    RecordError error;
    const auto back = WidgetContainerModelClass::fromMap(map, error);
    ASSERT_TRUE(back) << error.message.toStdString();
    EXPECT_EQ(*back->tablesRowHeights, (QList<QList<double>>{{50.0, 50.0, 50.0}}));
    EXPECT_EQ(back->tablesCells->size(), 1);
}

// Each row spoils one key of a valid map. The first six give a null or a text where another value
// is required. The JSON ones are, in order: an object instead of a list, numbers instead of inner
// lists, a cell without its required keys such as colSpan, a quoted number, and text that does not
// parse.
TEST(WidgetContainerRecord, RequiredValuesAndJsonShapeAreChecked)
{
    const std::pair<const char *, QVariant> cases[] = {
        {"mainContainerId", QVariant()},
        {"type", QVariant()},
        {"contentData", QVariant()},
        {"offsetDx", QVariant()},
        {"offsetDy", QStringLiteral("3")},
        {"widthSize", QVariant()},
        {"tablesCells", QStringLiteral("{\"a\":1}")},
        {"tablesCells", QStringLiteral("[1,2]")},
        {"tablesCells", QStringLiteral("[[{\"text\":\"x\"}]]")},
        {"tablesRowHeights", QStringLiteral("[[\"50\"]]")},
        {"tablesColumnWidths", QStringLiteral("not json")},
    };
    for (const auto &[key, value] : cases) {
        RecordMap map = validWidgetMap();
        map.insert(QString::fromLatin1(key), value);
        RecordError error;
        EXPECT_FALSE(WidgetContainerModelClass::fromMap(map, error))
            << key << " = " << value.toString().toStdString();
        EXPECT_FALSE(error.message.isEmpty());
    }
}

// Guards the link between the label model and the element records: a stored list added to the
// model without a column for it is named in the failure message.
TEST(ElementRecords, EveryStoredListHasItsColumn)
{
    for (ElementKind kind : kCombinedOrder)
        EXPECT_TRUE(unboundStoredLists(kind).isEmpty())
            << kindKey(kind).toStdString() << ": "
            << unboundStoredLists(kind).join(QStringLiteral(", ")).toStdString();
}

} // namespace
