// SPDX-License-Identifier: Apache-2.0
#include "records/LabelFile.h"

#include "label/model/BarcodeSymbology.h"
#include "label/model/LabelModel.h"
#include "label/model/TextLength.h"
#include "records/ElementRecords.h"
#include "records/RecordJson.h"
#include "shell/WholeFileWrite.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>

namespace {

// The keys whose base64 text fromFile turns into bytes.
const QStringList kByteKeys = {QStringLiteral("containerImageBitmapData"),
                               QStringLiteral("selectedEmojiIcons")};
// Each of these columns holds JSON text in a record and a nested array in a label file; forFile
// and fromFile convert between the two.
const QStringList kTableKeys = {QStringLiteral("tablesCells"), QStringLiteral("tablesRowHeights"),
                                QStringLiteral("tablesColumnWidths")};
const QString kPictureData = QStringLiteral("pictureData");
const QString kWidgets = QStringLiteral("widgets");

// The largest label this reads, in millimetres (far beyond any printer).
constexpr int kMaxLabelSideMm = 10000;

// The table lists as nested arrays instead of JSON text inside JSON.
RecordMap forFile(const RecordMap &map)
{
    RecordMap out;
    for (const RecordMap::Entry &entry : map.entries()) {
        QVariant value = entry.second;
        // Only text is converted. A NULL column passes through unchanged and so stays NULL in the
        // file.
        if (kTableKeys.contains(entry.first) && value.typeId() == QMetaType::QString) {
            // The text "[[10,12]]" becomes a list holding one list of two numbers. Text that is
            // not a JSON array gives an empty list, because array() is empty for such a document.
            const QJsonDocument document = QJsonDocument::fromJson(value.toString().toUtf8());
            value = recordValueFromJson(document.array());
        }
        out.insert(entry.first, value);
    }
    return out;
}

// Back to the record's own forms: base64 text to bytes, arrays to JSON text.
bool fromFile(const RecordMap &map, RecordMap &out, QString &error)
{
    for (const RecordMap::Entry &entry : map.entries()) {
        QVariant value = entry.second;
        if (kByteKeys.contains(entry.first) && value.typeId() == QMetaType::QString) {
            // Without the abort option Qt skips characters that are not base64, and a damaged
            // value would be read as different bytes instead of being refused.
            const auto decoded = QByteArray::fromBase64Encoding(
                value.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded) {
                error = QStringLiteral("\"%1\" is not base64 text").arg(entry.first);
                return false;
            }
            value = *decoded;
        } else if (kTableKeys.contains(entry.first) && value.typeId() == QMetaType::QVariantList) {
            // Applied only to a real list. A value of another type goes on unchanged, and the
            // record's own fromMap has to deal with it.
            value = QString::fromUtf8(recordJsonText(value));
        }
        // Entries are added one by one, so after a failure `out` holds those before the bad one
        // and must not be used.
        out.insert(entry.first, value);
    }
    return true;
}

// Embedded pictures are named by their content: the first 32 hex digits of
// their SHA-256.
constexpr int kPictureNameLength = 32;

// A decoded picture that is not on the disk yet: the place it will have and the bytes
// writePictures puts there.
struct PendingPicture {
    QString path;
    QByteArray bytes;
};

// Decodes and names the picture without touching the disk, so an error in a later element leaves
// nothing to clean up.
std::optional<PendingPicture> embeddedPicture(const QString &base64, const QString &directory,
                                              QString &error)
{
    const auto decoded =
        QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        error = QStringLiteral("\"pictureData\" is not base64 text");
        return std::nullopt;
    }
    // SHA-256 gives 64 hex digits, of which the first 32 are kept. Equal bytes get the same path,
    // so two elements with the same picture share one file. isStoredPictureName recognises exactly
    // this form and must change together with it.
    const QString name =
        QString::fromLatin1(QCryptographicHash::hash(decoded.decoded, QCryptographicHash::Sha256)
                                .toHex()
                                .left(kPictureNameLength));
    return PendingPicture{QDir(directory).filePath(name), decoded.decoded};
}

// Writes the pictures once the whole file has been read; after a failure the
// files this made are removed again (those that were there before may be
// shown by templates).
bool writePictures(const QList<PendingPicture> &pictures, const QString &directory, QString &error)
{
    // A label without embedded pictures does not cause the folder to be made.
    if (pictures.isEmpty())
        return true;
    if (!QDir().mkpath(directory)) {
        error = QStringLiteral("the folder %1 cannot be made").arg(directory);
        return false;
    }
    // Only files written by this call are listed, so the clean-up cannot remove one that was there
    // before.
    QStringList made;
    for (const PendingPicture &picture : pictures) {
        // A picture's name is its content's: one of that name is the same
        // picture, kept for other templates, and is never written again.
        if (QFileInfo::exists(picture.path))
            continue;
        // An empty result means success; any other text is the reason for the failure.
        if (const QString problem = writeFileWhole(picture.path, picture.bytes);
            !problem.isEmpty()) {
            error = QStringLiteral("the picture cannot be written: %1").arg(problem);
            for (const QString &path : made)
                QFile::remove(path);
            return false;
        }
        // Listed after its write succeeded. When the third of three new pictures fails, the first
        // two are removed.
        made.append(picture.path);
    }
    return true;
}

} // namespace

QByteArray
labelFileJson(const LabelFile &file,
              const std::function<std::optional<QByteArray>(const QString &)> &readPicture)
{
    // The label's own keys form the top level of the object, and the elements are added beside
    // them under "widgets".
    RecordMap root = file.label.toMap();
    QVariantList widgets;
    for (const WidgetContainerModelClass &widget : file.widgets) {
        RecordMap map = forFile(widget.toMap());
        if (widget.type == QLatin1String("Image")) {
            // When the picture cannot be read the element is still written, with its contentData
            // but without "pictureData".
            if (const std::optional<QByteArray> picture = readPicture(widget.contentData))
                map.insert(kPictureData, QString::fromLatin1(picture->toBase64()));
        }
        widgets.append(QVariant::fromValue(map));
    }
    root.insert(kWidgets, widgets);
    return recordJsonText(QVariant::fromValue(root)) + '\n';
}

// Checks the JSON, the label, and then each element in turn, and writes pictures only after all of
// them have passed. The first problem ends the reading with its message in `error`.
std::optional<LabelFile> readLabelFile(const QByteArray &json, const QString &pictureDirectory,
                                       QString &error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = QStringLiteral("this is not JSON (%1 at byte %2)")
                    .arg(parseError.errorString())
                    .arg(parseError.offset);
        return std::nullopt;
    }
    if (!document.isObject()) {
        error = QStringLiteral("this is not a label: the JSON is not an object");
        return std::nullopt;
    }
    const RecordMap root = recordValueFromJson(document.object()).value<RecordMap>();
    RecordMap labelMap;
    RecordError recordError;
    if (!fromFile(root, labelMap, error))
        return std::nullopt;
    std::optional<MainContainerModelClass> label =
        MainContainerModelClass::fromMap(labelMap, recordError);
    if (!label) {
        error = QStringLiteral("this is not a label: ") + recordError.message;
        return std::nullopt;
    }
    // The bounds belong to the range: sides of 1 and 10000 mm are accepted, 0 and 10001 are
    // refused. A name of nothing but spaces counts as missing.
    if (label->containerName.trimmed().isEmpty() || label->containerWidth < 1 ||
        label->containerHeight < 1 || label->containerWidth > kMaxLabelSideMm ||
        label->containerHeight > kMaxLabelSideMm) {
        error = QStringLiteral("this is not a label: it needs a name and a width and height "
                               "from 1 to %1 mm")
                    .arg(kMaxLabelSideMm);
        return std::nullopt;
    }
    const QVariant widgetsValue = root.value(kWidgets);
    // A missing "widgets" key is refused here as well, since its value is not a list either.
    if (widgetsValue.typeId() != QMetaType::QVariantList) {
        error = QStringLiteral("this is not a label: \"widgets\" is not a list");
        return std::nullopt;
    }
    LabelFile file;
    file.label = *label;
    // Loaded into a label of its own, as the label screen would, to find
    // every element that could not be drawn.
    LabelModel scratch;
    QList<PendingPicture> pictures;
    int number = 0;
    for (const QVariant &widgetValue : widgetsValue.toList()) {
        // Counted before any check, so messages number the elements from 1 in the order of the
        // file.
        ++number;
        // Puts the element's number before the reason. The nullopt it returns becomes the empty
        // result of readLabelFile.
        const auto fail = [&](const QString &why) {
            error = QStringLiteral("element %1 of \"widgets\": %2").arg(number).arg(why);
            return std::nullopt;
        };
        // A JSON object arrives as a RecordMap; a number, a text or a list in its place is
        // refused.
        if (widgetValue.metaType() != QMetaType::fromType<RecordMap>())
            return fail(QStringLiteral("it is not an object"));
        RecordMap map;
        QString why;
        if (!fromFile(widgetValue.value<RecordMap>(), map, why))
            return fail(why);
        // The label file is one label: ids of a database do not apply.
        map.insert(QStringLiteral("id"), QVariant());
        // Set after the file's entries were copied, so an id given in the file is replaced.
        map.insert(QStringLiteral("mainContainerId"), qint64(0));
        std::optional<WidgetContainerModelClass> widget =
            WidgetContainerModelClass::fromMap(map, recordError);
        if (!widget)
            return fail(recordError.message);
        // A database row with an unknown symbology draws as Code128; a file
        // written by hand is told instead.
        if (widget->type == QLatin1String("Barcode") && widget->barEncodingType &&
            !barcodeTypeNames().contains(*widget->barEncodingType))
            return fail(
                QStringLiteral("\"%1\" is not a barcode type (%2)")
                    .arg(*widget->barEncodingType, barcodeTypeNames().join(QStringLiteral(", "))));
        if (widget->type == QLatin1String("Text") && widget->contentData.size() > kMaxTextLength)
            return fail(
                QStringLiteral("\"contentData\" holds %1 characters; a text holds at most %2")
                    .arg(widget->contentData.size())
                    .arg(kMaxTextLength));
        if (widget->type == QLatin1String("Image")) {
            // Read from the map because "pictureData" is a key of the file format, while the
            // record keeps the picture's path in contentData.
            const QVariant picture = map.value(kPictureData);
            if (picture.typeId() == QMetaType::QString) {
                const std::optional<PendingPicture> pending =
                    embeddedPicture(picture.toString(), pictureDirectory, why);
                if (!pending)
                    return fail(why);
                // The path is set before the file exists. The record already has its final form
                // when the scratch label checks it, and writePictures makes the file later.
                widget->contentData = pending->path;
                pictures.append(*pending);
            }
        }
        // The scratch label applies the same column rules and read-back checks as any other load,
        // and it is dropped on return.
        switch (appendElementRecord(scratch, *widget, recordError)) {
        case AppendOutcome::UnknownType:
            return fail(QStringLiteral("\"%1\" is not an element type").arg(widget->type));
        case AppendOutcome::Failed:
            return fail(recordError.message);
        case AppendOutcome::Appended:
            break;
        }
        // The record itself is returned, not the element made from it in the scratch label.
        file.widgets.append(*widget);
    }
    if (!writePictures(pictures, pictureDirectory, error))
        return std::nullopt;
    return file;
}

bool isStoredPictureName(const QString &fileName)
{
    if (fileName.size() != kPictureNameLength)
        return false;
    // Capital letters are refused, because toHex() writes lower case only.
    return std::all_of(fileName.cbegin(), fileName.cend(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
    });
}

// Gives other code the conversion that labelFileJson applies to each element.
RecordMap recordMapForFile(const RecordMap &map)
{
    return forFile(map);
}

// The way back, with the same rule as fromFile: on false, `out` is incomplete.
bool recordMapFromFile(const RecordMap &map, RecordMap &out, QString &error)
{
    return fromFile(map, out, error);
}
