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

TEST(LabelFile, EveryKindComesBackWithItsPictureEmbedded)
{
    QTemporaryDir dir;
    LabelModel saved;
    fillEveryKind(saved, QStringLiteral("/nowhere/picture.png"));
    LabelFile file;
    file.label.containerName = QStringLiteral("All");
    file.label.containerWidth = 60;
    file.label.containerHeight = 40;
    file.label.containerImageBitmapData = QByteArray("\x89PNG thumbnail", 13);
    file.widgets = elementRecords(saved, 0);
    const QByteArray picture("picture bytes \0\x01", 16);
    const QByteArray json =
        labelFileJson(file, [&](const QString &) { return std::optional(picture); });

    // Plain JSON for other programs: the table lists as arrays, bytes as base64.
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    const QJsonObject table = root.value(QLatin1String("widgets")).toArray().last().toObject();
    EXPECT_TRUE(table.value(QLatin1String("tablesCells")).isArray());
    EXPECT_EQ(root.value(QLatin1String("containerImageBitmapData")).toString(),
              QString::fromLatin1(file.label.containerImageBitmapData->toBase64()));

    QString error;
    const std::optional<LabelFile> back = readLabelFile(json, dir.path(), error);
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
    loaded.image.imageCodes[0] = saved.image.imageCodes[0];

    LabelModel expected = saved;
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
        barcode.barCode = QStringLiteral("data of ") + name;
        barcode.barEncodingType = name;
        saved.barcode.append(barcode);
    }
    LabelFile file;
    file.label.containerName = QStringLiteral("Symbologies");
    file.label.containerWidth = 60;
    file.label.containerHeight = 40;
    file.widgets = elementRecords(saved, 0);
    const QByteArray json = labelFileJson(file, [](const QString &) { return std::nullopt; });

    QStringList written;
    for (const QJsonValue widget :
         QJsonDocument::fromJson(json).object().value(QLatin1String("widgets")).toArray())
        written.append(widget.toObject().value(QLatin1String("barEncodingType")).toString());
    EXPECT_EQ(written, barcodeTypeNames());

    QString error;
    const std::optional<LabelFile> back = readLabelFile(json, dir.path(), error);
    ASSERT_TRUE(back) << error.toStdString();
    LabelModel loaded;
    EXPECT_FALSE(appendTemplateRows(loaded, {back->widgets, std::nullopt}).error);
    EXPECT_EQ(storedLists(loaded), storedLists(saved));
    for (qsizetype i = 0; i < loaded.barcode.barEncodingType.size(); ++i)
        EXPECT_EQ(barcodeTypeName(symbologyForName(loaded.barcode.barEncodingType[i])),
                  barcodeTypeNames()[i]);

    QByteArray misspelt = json;
    misspelt.replace("\"GS1 DataMatrix\"", "\"GS1DataMatrix\"");
    EXPECT_FALSE(readLabelFile(misspelt, dir.path(), error));
    EXPECT_TRUE(error.contains(QStringLiteral("\"GS1DataMatrix\" is not a barcode type")))
        << error.toStdString();
}

TEST(LabelFile, AFileRefusedAfterItsPictureLeavesNoPictureBehind)
{
    QTemporaryDir dir;
    const QByteArray json =
        "{\"containerName\": \"x\", \"containerWidth\": 4, \"containerHeight\": 3, "
        "\"widgets\": [{\"type\": \"Image\", \"contentData\": \"a.png\", \"offsetDx\": 0, "
        "\"offsetDy\": 0, \"widthSize\": 100, \"pictureData\": \"cGljdHVyZQ==\"}, "
        "{\"type\": \"Text\", \"contentData\": \"\", \"offsetDx\": 0, \"offsetDy\": 0, "
        "\"widthSize\": 1}]}";
    QString error;
    EXPECT_FALSE(readLabelFile(json, dir.path(), error));
    EXPECT_EQ(error, QStringLiteral("element 2 of \"widgets\": the value of \"fontSize\" is "
                                    "missing"));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

} // namespace
