// SPDX-License-Identifier: Apache-2.0
#include "label/editing/ElementClipboard.h"
#include "label/CommonFunctionProvider.h"
#include "label/model/LabelSnapshot.h"
#include "support/LabelModelFixtures.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>

#include <gtest/gtest.h>

namespace {

// One element of every kind, each with values other than a new element's.
LabelModel labelWithEveryKind()
{
    LabelModel model;
    // One count for each of the seven kinds.
    appendElements(model, {1, 1, 1, 1, 1, 1, 1});
    for (ElementKind kind : kCombinedOrder)
        model.presentFlag(kind) = true;
    model.text.textCodes[0] = QStringLiteral("保质期 Best before");
    model.text.updateTextAlignment[0] = TextAlignment::Right;
    model.text.updateTextItalic[0] = true;
    model.text.textContainerRotations[0] = -1.5707963267948966;
    model.barcode.barEncodingType[0] = QStringLiteral("EAN-13");
    model.barcode.updateBarcodeHeight[0] = 61.25;
    model.qrcode.qrCodes[0] = QStringLiteral("https://example.org/?a=1&b=2");
    model.image.imageCodes[0] = QStringLiteral("/pictures/logo.png");
    // The two flags and the type name describe the same choice, so all three are changed together.
    model.shape.isSquareUpdate[0] = false;
    model.shape.isCircularUpdate[0] = true;
    model.shape.shapeTypes[0] = QStringLiteral("Circular");
    // The length is given because the bytes include a zero, where a plain C string would end. The
    // picture has to survive the JSON record whole.
    model.emoji.selectedEmojis[0] = QByteArray("\x89PNG\r\n\x1a\n\0\xff", 10);
    // The cell spans two columns, so the cell it covers is removed below. The row then holds fewer
    // cells than the table has columns, and pasting must keep it that way.
    model.table.tablesCells[0][0].colSpan = 2;
    model.table.tablesCells[0][0].text = QStringLiteral("A1");
    model.table.tablesCells[0][0].isBold = true;
    model.table.tablesCells[0].removeAt(1);
    model.table.tablesColumnWidths[0][2] = 77.5;
    return model;
}

TEST(ElementClipboard, everyKindIsPastedWithEveryStoredValue)
{
    const LabelModel source = labelWithEveryKind();
    LabelModel copy;
    CommonFunctionProvider common(copy);
    for (ElementKind kind : kCombinedOrder) {
        // Each kind goes through its own clipboard data into the same copy, where it is the first
        // of its kind; hence index 0 every time.
        const auto data = elementMimeData(source, {kind, 0});
        ASSERT_TRUE(data) << qPrintable(kindKey(kind));
        const PasteOutcome outcome = pasteElement(copy, common, data.get(), {});
        ASSERT_EQ(outcome.result, PasteResult::Pasted) << qPrintable(kindKey(kind));
        EXPECT_EQ(*outcome.element, (ElementRef{kind, 0}));
        EXPECT_TRUE(copy.selectedFlag(kind));
        EXPECT_EQ(copy.selectedIndex(kind), 0);
    }
    // Compares the whole labels, so a stored value that got lost on the way fails here even though
    // no line names it.
    EXPECT_TRUE(LabelSnapshot::capture(copy) == LabelSnapshot::capture(source));
}

TEST(ElementClipboard, carriesTheContentAsTextAndLeavesInterfaceStateOut)
{
    const auto data = elementMimeData(labelWithEveryKind(), {ElementKind::Text, 0});
    // The plain text lets other programs paste the content, while the record under the element's
    // own MIME type carries the rest.
    EXPECT_EQ(data->text(), QStringLiteral("保质期 Best before"));
    const QJsonObject json =
        QJsonDocument::fromJson(data->data(QLatin1String(kElementMimeType))).object();
    EXPECT_EQ(json.value(QStringLiteral("type")).toString(), QStringLiteral("Text"));
    EXPECT_TRUE(json.contains(QStringLiteral("alignment")));
    // Focus nodes and controllers belong to the running screen, and alignLeft follows from the
    // stored alignment, so none of them may appear as a key.
    for (const QString &key : json.keys())
        EXPECT_FALSE(key.contains(QStringLiteral("Focus")) ||
                     key.contains(QStringLiteral("Controller")) ||
                     key == QStringLiteral("alignLeft"))
            << qPrintable(key);
}

TEST(ElementClipboard, anImageWithoutItsPictureIsNotCopied)
{
    LabelModel model;
    appendElement(model, ElementKind::Image);
    // A new image has no picture path yet, so there is nothing to copy. The line below asks for a
    // text that does not exist and also gets no data.
    EXPECT_FALSE(elementMimeData(model, {ElementKind::Image, 0}));
    EXPECT_FALSE(elementMimeData(model, {ElementKind::Text, 3}));
}

TEST(ElementClipboard, refusesDamagedRecordsWithoutChangingTheLabel)
{
    // Starts from a valid record and damages one thing in each copy, so that every refusal has a
    // single cause.
    const auto good = elementMimeData(labelWithEveryKind(), {ElementKind::Shape, 0});
    QJsonObject record =
        QJsonDocument::fromJson(good->data(QLatin1String(kElementMimeType))).object();
    QJsonObject unknownType = record;
    unknownType.insert(QStringLiteral("type"), QStringLiteral("Sticker"));
    QJsonObject wrongType = record;
    wrongType.insert(QStringLiteral("offsetDx"), QStringLiteral("left"));
    QJsonObject missing = record;
    missing.remove(QStringLiteral("contentData"));

    LabelModel model;
    appendElement(model, ElementKind::Text);
    CommonFunctionProvider common(model);
    const LabelSnapshot before = LabelSnapshot::capture(model);
    // Besides the three altered records, one is JSON cut off before its closing brace and one is
    // an array where an object is expected.
    for (const QByteArray &bad :
         {QJsonDocument(unknownType).toJson(), QJsonDocument(wrongType).toJson(),
          QJsonDocument(missing).toJson(), QByteArray("{\"type\": \"Shape\""), QByteArray("[]")}) {
        QMimeData data;
        data.setData(QLatin1String(kElementMimeType), bad);
        EXPECT_EQ(pasteElement(model, common, &data, {}).result, PasteResult::Unreadable)
            << bad.constData();
    }
    // Checked after all five attempts: a record has to be refused before any part of it reaches
    // the label.
    EXPECT_TRUE(LabelSnapshot::capture(model) == before);

    // Data without the element's MIME type is not damaged, just something else, and gets a result
    // of its own.
    QMimeData text;
    text.setText(QStringLiteral("from another program"));
    EXPECT_EQ(pasteElement(model, common, &text, {}).result, PasteResult::NoElement);
}

} // namespace
