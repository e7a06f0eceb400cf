// SPDX-License-Identifier: Apache-2.0
// Label files: a label of every kind written as JSON and read back.
#include "TemplateFixtures.h"

#include "label/model/BarcodeSymbology.h"
#include "records/ElementRecords.h"
#include "records/LabelFile.h"
#include "templates/LocalDataBaseSave.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace template_fixtures;

// The label goes from a model to records to JSON, then through readLabelFile() into an empty
// model, and the two models are compared by their stored lists.
TEST(LabelFile, EveryKindComesBackWithItsPictureEmbedded)
{
    QTemporaryDir dir;
    LabelModel saved;
    // Nothing has to exist at this path: the picture reader passed to labelFileJson() ignores its
    // argument and returns fixed bytes.
    fillEveryKind(saved, QStringLiteral("/nowhere/picture.png"));
    LabelFile file;
    file.label.containerName = QStringLiteral("All");
    file.label.containerWidth = 60;
    file.label.containerHeight = 40;
    file.label.containerImageBitmapData = QByteArray("\x89PNG thumbnail", 13);
    file.widgets = elementRecords(saved, 0);
    // The explicit size keeps the zero byte and the one after it: 14 characters and 2 bytes make
    // 16. Without it the array would end at the zero.
    const QByteArray picture("picture bytes \0\x01", 16);
    const QByteArray json =
        labelFileJson(file, [&](const QString &) { return std::optional(picture); });

    // Plain JSON for other programs: the table lists as arrays, bytes as base64.
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    // The check counts on the table being the last record written.
    const QJsonObject table = root.value(QLatin1String("widgets")).toArray().last().toObject();
    EXPECT_TRUE(table.value(QLatin1String("tablesCells")).isArray());
    EXPECT_EQ(root.value(QLatin1String("containerImageBitmapData")).toString(),
              QString::fromLatin1(file.label.containerImageBitmapData->toBase64()));

    QString error;
    const std::optional<LabelFile> back = readLabelFile(json, dir.path(), error);
    // Stops the test here on a refused file, as the lines below dereference the optional.
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_EQ(back->label.containerName, QStringLiteral("All"));
    EXPECT_EQ(back->label.containerImageBitmapData, file.label.containerImageBitmapData);
    LabelModel loaded;
    const TemplateLoad load = appendTemplateRows(loaded, {back->widgets, std::nullopt});
    EXPECT_FALSE(load.error);

    // The picture was written beside the label and the image points there.
    QFile stored(loaded.image.imageCodes[0]);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly)) << loaded.image.imageCodes[0].toStdString();
    EXPECT_EQ(stored.readAll(), picture);
    EXPECT_TRUE(loaded.image.imageCodes[0].startsWith(dir.path()));
    // The image now names the newly written file, so its path differs from the saved one by
    // design. Putting the old path back lets the whole lists be compared.
    loaded.image.imageCodes[0] = saved.image.imageCodes[0];

    LabelModel expected = saved;
    // The one value expected to differ: the second text's alignment reads back as Left.
    expected.text.updateTextAlignment[1] = TextAlignment::Left;
    EXPECT_EQ(storedLists(loaded), storedLists(expected));
}

// Each symbology's name is written as it is and read back as that
// symbology; a name no program wrote is refused.
TEST(LabelFile, EveryBarcodeTypeComesBackByName)
{
    QTemporaryDir dir;
    LabelModel saved;
    saved.barcode.showBarcodeWidget = true;
    for (const QString &name : barcodeTypeNames()) {
        BarcodeEntry barcode;
        // Each entry carries data of its own, so entries that changed places would show in the
        // comparison.
        barcode.barCode = QStringLiteral("data of ") + name;
        barcode.barEncodingType = name;
        saved.barcode.append(barcode);
    }
    LabelFile file;
    file.label.containerName = QStringLiteral("Symbologies");
    file.label.containerWidth = 60;
    file.label.containerHeight = 40;
    file.widgets = elementRecords(saved, 0);
    // The label holds no image, so the picture reader has nothing to return.
    const QByteArray json = labelFileJson(file, [](const QString &) { return std::nullopt; });

    QStringList written;
    for (const QJsonValue widget :
         QJsonDocument::fromJson(json).object().value(QLatin1String("widgets")).toArray())
        written.append(widget.toObject().value(QLatin1String("barEncodingType")).toString());
    // Compares the order as well as the names.
    EXPECT_EQ(written, barcodeTypeNames());

    QString error;
    const std::optional<LabelFile> back = readLabelFile(json, dir.path(), error);
    ASSERT_TRUE(back) << error.toStdString();
    LabelModel loaded;
    EXPECT_FALSE(appendTemplateRows(loaded, {back->widgets, std::nullopt}).error);
    EXPECT_EQ(storedLists(loaded), storedLists(saved));
    // The lists above already match as text. This takes each name to its symbology and back, so a
    // name that mapped to another symbology would come out different.
    for (qsizetype i = 0; i < loaded.barcode.barEncodingType.size(); ++i)
        EXPECT_EQ(barcodeTypeName(symbologyForName(loaded.barcode.barEncodingType[i])),
                  barcodeTypeNames()[i]);

    // The quotes in the pattern limit the change to the type's value: the barcode's data, "data of
    // GS1 DataMatrix", has no quote right before GS1 and stays as it is.
    QByteArray misspelt = json;
    misspelt.replace("\"GS1 DataMatrix\"", "\"GS1DataMatrix\"");
    EXPECT_FALSE(readLabelFile(misspelt, dir.path(), error));
    EXPECT_TRUE(error.contains(QStringLiteral("\"GS1DataMatrix\" is not a barcode type")))
        << error.toStdString();
}

TEST(LabelFile, AFileRefusedAfterItsPictureLeavesNoPictureBehind)
{
    QTemporaryDir dir;
    // The order matters: the image with its picture is complete and comes first, and the text
    // after it lacks fontSize, so the reader meets the picture before the reason to refuse.
    const QByteArray json =
        "{\"containerName\": \"x\", \"containerWidth\": 4, \"containerHeight\": 3, "
        "\"widgets\": [{\"type\": \"Image\", \"contentData\": \"a.png\", \"offsetDx\": 0, "
        "\"offsetDy\": 0, \"widthSize\": 100, \"pictureData\": \"cGljdHVyZQ==\"}, "
        "{\"type\": \"Text\", \"contentData\": \"\", \"offsetDx\": 0, \"offsetDy\": 0, "
        "\"widthSize\": 1}]}";
    QString error;
    EXPECT_FALSE(readLabelFile(json, dir.path(), error));
    // Elements are counted from 1 in the message, so the text at index 1 is element 2.
    EXPECT_EQ(error, QStringLiteral("element 2 of \"widgets\": the value of \"fontSize\" is "
                                    "missing"));
    // Holds whether the picture was never written or was removed again.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// A QR code's level and a barcode's text choice travel as "qrErrorLevel"
// and "showText"; files written before them read the defaults (level L,
// text shown), and a level that is none of L, M, Q, H refuses the file.
TEST(LabelFile, SymbolOptionsTravelAndOlderFilesReadTheDefaults)
{
    QTemporaryDir dir;
    LabelModel saved;
    BarcodeEntry barcode;
    // This and level Q below are both unlike the defaults, so a value lost on the way could not
    // pass as a correct one.
    barcode.barShowText = false;
    saved.barcode.append(barcode);
    QrcodeEntry qr;
    qr.qrErrorLevel = QrErrorLevel::Q;
    saved.qrcode.append(qr);
    saved.barcode.showBarcodeWidget = true;
    saved.qrcode.showQrcodeWidget = true;
    LabelFile file;
    file.label.containerName = QStringLiteral("Options");
    file.label.containerWidth = 40;
    file.label.containerHeight = 30;
    file.widgets = elementRecords(saved, 0);
    const QByteArray json = labelFileJson(file, [](const QString &) { return std::nullopt; });

    const QJsonObject root = QJsonDocument::fromJson(json).object();
    QJsonArray widgets = root.value(QLatin1String("widgets")).toArray();
    // Guards the fixed indexes below: the barcode is element 0 and the QR code element 1.
    ASSERT_EQ(widgets.size(), 2);
    // QJsonValue compares types too, so this asks for the number 0; a JSON false would fail.
    EXPECT_EQ(widgets[0].toObject().value(QLatin1String("showText")), QJsonValue(0));
    EXPECT_EQ(widgets[1].toObject().value(QLatin1String("qrErrorLevel")), QJsonValue("Q"));

    // Puts the given elements into a copy of the document, leaving the label's own values as they
    // were, then reads it and appends the rows to the model. False means that either step refused,
    // but only a refusal by readLabelFile() leaves its text in `error`.
    const auto load = [&](const QJsonArray &elements, LabelModel &model, QString &error) {
        QJsonObject changed = root;
        changed.insert(QLatin1String("widgets"), elements);
        const std::optional<LabelFile> back =
            readLabelFile(QJsonDocument(changed).toJson(), dir.path(), error);
        if (!back)
            return false;
        return !appendTemplateRows(model, {back->widgets, std::nullopt}).error;
    };

    QString error;
    LabelModel loaded;
    ASSERT_TRUE(load(widgets, loaded, error)) << error.toStdString();
    EXPECT_EQ(storedLists(loaded), storedLists(saved));

    QJsonArray older;
    // Removing a key an object lacks does nothing, so both removals can run on both elements.
    for (const QJsonValue &widget : widgets) {
        QJsonObject object = widget.toObject();
        object.remove(QLatin1String("showText"));
        object.remove(QLatin1String("qrErrorLevel"));
        older.append(object);
    }
    // A model of its own for each load, since the rows are appended to what a model already holds;
    // index 0 below is then the element just read.
    LabelModel defaults;
    ASSERT_TRUE(load(older, defaults, error)) << error.toStdString();
    EXPECT_TRUE(defaults.barcode.barShowText[0]);
    EXPECT_EQ(defaults.qrcode.qrErrorLevel[0], QrErrorLevel::L);

    // toObject() returns a copy, so the changed element has to be put back into the array.
    QJsonObject unknown = widgets[1].toObject();
    unknown.insert(QLatin1String("qrErrorLevel"), QLatin1String("X"));
    widgets[1] = unknown;
    LabelModel refused;
    EXPECT_FALSE(load(widgets, refused, error));
    // The text comes from readLabelFile(), so the bad level has to be caught while reading, not
    // when the rows are appended.
    EXPECT_TRUE(error.contains(QStringLiteral("error correction level"))) << error.toStdString();
}

// A DataMatrix's shape travels as "dataMatrixShape"; a file without it reads
// square and a shape that is neither square nor rectangular refuses the file.
TEST(LabelFile, DataMatrixShapeTravelsAndOlderFilesReadSquare)
{
    QTemporaryDir dir;
    LabelModel saved;
    BarcodeEntry barcode;
    barcode.barEncodingType = QStringLiteral("DataMatrix");
    // Not the default, so the key read back from the JSON shows the choice was really written.
    barcode.barDataMatrixShape = DataMatrixShape::Rectangular;
    saved.barcode.append(barcode);
    saved.barcode.showBarcodeWidget = true;
    LabelFile file;
    file.label.containerName = QStringLiteral("Shape");
    file.label.containerWidth = 40;
    file.label.containerHeight = 30;
    file.widgets = elementRecords(saved, 0);
    const QJsonObject root = QJsonDocument::fromJson(labelFileJson(file, [](const QString &) {
                                 return std::nullopt;
                             })).object();
    // Serves as the pattern for the cases below, which differ from it in the shape's key alone.
    const QJsonObject element = root.value(QLatin1String("widgets")).toArray().first().toObject();
    EXPECT_EQ(element.value(QLatin1String("dataMatrixShape")), QJsonValue("rectangular"));

    struct Case {
        const char *name;
        std::optional<QString> value;        // nothing: the key left out
        std::optional<DataMatrixShape> read; // nothing: the file is refused
    };
    // The last case shows that the names are matched with regard to case: "rectangular" is read,
    // "Rectangular" is refused.
    const Case cases[] = {
        {"written", QStringLiteral("rectangular"), DataMatrixShape::Rectangular},
        {"square", QStringLiteral("square"), DataMatrixShape::Square},
        {"older file", std::nullopt, DataMatrixShape::Square},
        {"unknown shape", QStringLiteral("oval"), std::nullopt},
        {"wrong case", QStringLiteral("Rectangular"), std::nullopt},
    };
    for (const Case &c : cases) {
        // Names the case in the message of a check that fails inside the loop.
        SCOPED_TRACE(c.name);
        QJsonObject changed = element;
        if (c.value)
            changed.insert(QLatin1String("dataMatrixShape"), *c.value);
        else
            changed.remove(QLatin1String("dataMatrixShape"));
        QJsonObject document = root;
        document.insert(QLatin1String("widgets"), QJsonArray{changed});
        QString error;
        const std::optional<LabelFile> back =
            readLabelFile(QJsonDocument(document).toJson(), dir.path(), error);
        LabelModel loaded;
        // Starts out holding a string even when `error` is empty. Once the file has been read, the
        // append's result replaces it, and that is empty on success. A bad shape may thus be
        // refused by either step, and the checks below treat both alike.
        std::optional<QString> refusal = error;
        if (back)
            refusal = appendTemplateRows(loaded, {back->widgets, std::nullopt}).error;
        if (!c.read) {
            ASSERT_TRUE(refusal);
            EXPECT_TRUE(refusal->contains(QStringLiteral("not a DataMatrix shape")))
                << refusal->toStdString();
            // A refused file leaves no barcode to look at.
            continue;
        }
        ASSERT_FALSE(refusal) << refusal->toStdString();
        // Guards index 0 below.
        ASSERT_EQ(loaded.barcode.size(), 1);
        EXPECT_EQ(loaded.barcode.barDataMatrixShape[0], *c.read);
    }
}

} // namespace
