// SPDX-License-Identifier: Apache-2.0
#include "label/editing/ElementRecordJson.h"
#include "LabelModelFixtures.h"
#include "label/model/LabelSnapshot.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

// One element of every kind, each with values other than a new element's.
LabelModel labelWithEveryKind()
{
    LabelModel model;
    // The counts go by kind in the order text, barcode, QR code, image, shape, emoji, table.
    appendElements(model, {1, 1, 1, 1, 1, 1, 1});
    model.text.textCodes[0] = QStringLiteral("保质期 Best before");
    model.text.updateTextAlignment[0] = TextAlignment::Justify;
    model.text.updateTextItalic[0] = true;
    model.text.textContainerRotations[0] = -1.5707963267948966;
    model.barcode.barEncodingType[0] = QStringLiteral("EAN-13");
    model.barcode.updateBarcodeHeight[0] = 61.25;
    model.qrcode.qrCodes[0] = QStringLiteral("https://example.org/?a=1&b=2");
    model.image.imageCodes[0] = QStringLiteral("/pictures/logo.png");
    model.shape.isCircularUpdate[0] = true;
    model.shape.shapeTypes[0] = QStringLiteral("Circular");
    // The length must be given: the data holds a zero byte, at which the constructor would
    // otherwise stop after 8 of the 10 bytes.
    model.emoji.selectedEmojis[0] = QByteArray("\x89PNG\r\n\x1a\n\0\xff", 10);
    model.table.tablesCells[0][0].colSpan = 2;
    model.table.tablesCells[0][0].text = QStringLiteral("A1");
    model.table.tablesCells[0][0].isBold = true;
    // Leaves the list one cell shorter than a new table's, so reading the record has to replace
    // the default cells and not merely overwrite them one by one.
    model.table.tablesCells[0].removeAt(1);
    model.table.tablesColumnWidths[0][2] = 77.5;
    return model;
}

TEST(ElementRecordJson, everyKindComesBackWithEveryStoredValue)
{
    const LabelModel source = labelWithEveryKind();
    LabelModel copy;
    for (ElementKind kind : kCombinedOrder) {
        // Each kind goes into the same copy once, so its element gets index 0 there as in the
        // source.
        const auto pasted = appendElementFromJson(copy, elementToJson(source, {kind, 0}));
        ASSERT_TRUE(pasted) << qPrintable(kindKey(kind));
        EXPECT_EQ(*pasted, (ElementRef{kind, 0}));
    }
    // Compares whole snapshots, so a stored column that the record loses shows up as a difference,
    // provided that labelWithEveryKind gives it a value other than the default. A new column needs
    // such a value there.
    EXPECT_TRUE(LabelSnapshot::capture(copy) == LabelSnapshot::capture(source));
}

TEST(ElementRecordJson, leavesInterfaceStateOut)
{
    const QJsonObject json = elementToJson(labelWithEveryKind(), {ElementKind::Text, 0});
    const QJsonObject fields = json.value(QStringLiteral("fields")).toObject();
    EXPECT_TRUE(fields.contains(QStringLiteral("textCodes")));
    EXPECT_FALSE(fields.contains(QStringLiteral("textFocusNodes")));
    EXPECT_FALSE(fields.contains(QStringLiteral("alignLeft")));
}

TEST(ElementRecordJson, refusesUnknownKindsAndWrongTypesWithoutChangingTheLabel)
{
    const QJsonObject good = elementToJson(labelWithEveryKind(), {ElementKind::Shape, 0});
    // Each bad record is a copy of the valid one with a single fault, so a refusal can have only
    // that cause.
    QJsonObject unknownKind = good;
    unknownKind.insert(QStringLiteral("kind"), QStringLiteral("sticker"));
    QJsonObject wrongType = good;
    QJsonObject fields = good.value(QStringLiteral("fields")).toObject();
    fields.insert(QStringLiteral("shapeOffsets"), QJsonArray{1, QStringLiteral("x")});
    wrongType.insert(QStringLiteral("fields"), fields);
    QJsonObject missingFields = good;
    missingFields.remove(QStringLiteral("fields"));

    LabelModel model;
    // The three records go to the same model, so the checks after the loop cover what any of them
    // might leave behind.
    for (const QJsonObject &bad : {unknownKind, wrongType, missingFields})
        EXPECT_FALSE(appendElementFromJson(model, bad));
    EXPECT_EQ(model.shape.size(), 0);
    // The size alone could hide a column that had already grown when the refusal came, so each
    // column's length is compared with 0.
    EXPECT_EQ(model.shape.columnLengths(), QList<qsizetype>(model.shape.columnLengths().size(), 0));
}

TEST(ElementRecordJson, fieldsTheRecordLacksKeepANewElementsDefaults)
{
    LabelModel model;
    // The record names only the barcode's content; the encoding and the focus handle have to come
    // from the append itself.
    const auto pasted = appendElementFromJson(
        model, QJsonObject{{QStringLiteral("kind"), QStringLiteral("barcode")},
                           {QStringLiteral("fields"),
                            QJsonObject{{QStringLiteral("barCodes"), QStringLiteral("42")}}}});
    ASSERT_TRUE(pasted);
    EXPECT_EQ(model.barcode.barCodes[0], QStringLiteral("42"));
    EXPECT_EQ(model.barcode.barEncodingType[0], QStringLiteral("Code128"));
    EXPECT_TRUE(model.barcode.brFocusNodes[0]);
}

} // namespace
