// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/LabelModel.h"
#include "label/model/RecordMap.h"
#include "records/RecordJson.h"

#include <QStringList>

#include <type_traits>

// Builders and comparisons shared by the template storage tests.
namespace template_fixtures {

// Builds a label filled with known values and turns a label into lines of text, so that a test can
// compare two labels by comparing string lists. fillEveryKind puts the entries into the model;
// storedLists walks the same model by kind and field and passes each stored value to the describe
// overload for its type. The value returned by newEntry is value-initialised, and its argument
// serves only to deduce the group type. The label is filled before it is described, since an empty
// list gives no lines.
template <class Group> typename Group::EntryType newEntry(const Group &)
{
    return typename Group::EntryType{};
}

// A label with every kind: two texts (centred, justified), a turned barcode,
// a QR code, a picture, an icon, a shape in fixed size and a table with
// merged cells, each with values that differ from a new element's.
inline void fillEveryKind(LabelModel &model, const QString &picturePath)
{
    // Entries are appended and nothing is cleared first, so a model that already has elements
    // keeps them and the indexes in storedLists shift.
    TextEntry first;
    first.textCode = QStringLiteral("Shop 店");
    first.textCodeOffset = {12.5, 7.25};
    // The rotations in this label include π/2, π and 3π/2 with full double digits. A store that
    // rounds them shows up, because describe prints 17 significant digits.
    first.textContainerRotation = 1.5707963267948966;
    first.updateTextBold = true;
    // The alignment is held in three fields. Left is switched off and centre on to agree with the
    // enum value.
    first.updateTextAlignment = TextAlignment::Center;
    first.alignLeft = false;
    first.alignCenter = true;
    first.updateTextFontSize = 31.5;
    first.updateTextWidthSize = 240.0;
    model.text.append(first);
    TextEntry second;
    // The line break and the quotes need escaping in JSON, and the first text has a character
    // outside Latin-1, so the two texts together exercise escaping and encoding.
    second.textCode = QStringLiteral("line one\nline \"two\"");
    second.textCodeOffset = {0.0, 10.0};
    second.updateTextItalic = true;
    second.updateTextUnderline = true;
    second.updateTextStrikeThrough = true;
    second.updateTextAlignment = TextAlignment::Justify;
    model.text.append(second);

    BarcodeEntry barcode;
    // A complete EAN-13 number: the weighted sum of the first twelve digits is 20 + 3 * 23 = 89,
    // so the check digit is 1.
    barcode.barCode = QStringLiteral("4006381333931");
    barcode.barCodeOffset = {30.0, 40.0};
    barcode.barCodesContainerRotation = 3.141592653589793;
    barcode.updateBarcodeWidth = 180.0;
    barcode.updateBarcodeHeight = 66.5;
    barcode.barEncodingType = QStringLiteral("EAN-13");
    barcode.barTextBold = false;
    barcode.barTextItalic = true;
    barcode.barTextFontSize = 18.0;
    barcode.barShowText = false;
    model.barcode.append(barcode);

    QrcodeEntry qr;
    qr.qrCode = QStringLiteral("https://example.invalid/?a=1&b=2");
    qr.qrCodeOffset = {200.0, 5.0};
    qr.updateQrcodeSize = 120.0;
    qr.qrErrorLevel = QrErrorLevel::H;
    model.qrcode.append(qr);

    ImageEntry image;
    image.imageCode = picturePath;
    image.imageOffset = {300.0, 20.0};
    image.updateImageSize = 90.0;
    image.imageCodesContainerRotation = 0.5;
    model.image.append(image);

    EmojiEntry icon;
    icon.emojiCodeOffset = {400.0, 30.0};
    icon.selectedEmoji = QByteArray("\x89PNG\r\n\x1a\n\0\x01\x02 icon bytes", 24);
    icon.emojiCodesContainerRotation = 4.71238898038469;
    icon.updatedEmojiWidth = 64.0;
    model.emoji.append(icon);

    ShapeEntry shape;
    shape.shapeOffset = {50.0, 300.0};
    shape.updateShapeWidth = 70.0;
    shape.updateShapeHeight = 45.0;
    shape.isSquareUpdate = false;
    shape.isOvalCircularUpdate = true;
    shape.shapeType = QStringLiteral("OvalCircular");
    shape.updateShapeLineWidthSize = 3.5;
    shape.isFixedFigureSize = true;
    shape.trueShapeWidth = 80.0;
    shape.trueShapeHeight = 40.0;
    model.shape.append(shape);

    TableEntry table;
    table.tableOffset = {500.0, 200.0};
    table.rowCount = 2;
    table.columnCount = 3;
    table.tableLineWidth = 1.5;
    // The list lengths match the counts above: two heights for two rows, three widths for three
    // columns.
    table.tablesRowHeight = {40.0, 55.5};
    table.tablesColumnWidth = {90.0, 100.0, 110.0};
    // The merged cell spans columns 0 and 1 of row 0, so the list below has no cell at (0, 1): 2 *
    // 3 - 1 = 5 cells.
    GridCell merged = GridCell::at(0, 0);
    merged.colSpan = 2;
    merged.text = QStringLiteral("merged");
    merged.isBold = true;
    merged.isItalic = true;
    merged.isUnderline = true;
    merged.fontSize = 16.5;
    merged.alignment = CellAlignment::CenterLeft;
    merged.textAlign = TextAlignment::Left;
    merged.isTapped = true;
    table.tablesCell = {merged, GridCell::at(0, 2), GridCell::at(1, 0), GridCell::at(1, 1),
                        GridCell::at(1, 2)};
    // Index 4 is the last cell, row 1 and column 2.
    table.tablesCell[4].text = QStringLiteral("x");
    table.tablesSelectedCell = {0};
    model.table.append(table);

    for (ElementKind kind : kCombinedOrder)
        model.presentFlag(kind) = true;
}

inline QString describe(const QString &value)
{
    return QStringLiteral("\"%1\"").arg(value);
}
// 17 significant digits tell any two different doubles apart, so equal text means equal
// coordinates.
inline QString describe(const QPointF &value)
{
    return QStringLiteral("(%1, %2)").arg(value.x(), 0, 'g', 17).arg(value.y(), 0, 'g', 17);
}
inline QString describe(double value)
{
    return QString::number(value, 'g', 17);
}
inline QString describe(int value)
{
    return QString::number(value);
}
inline QString describe(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
// The number of the enum value is enough here, as the text is only compared with other output of
// this function.
inline QString describe(TextAlignment value)
{
    return QString::number(int(value));
}
inline QString describe(QrErrorLevel value)
{
    return qrErrorLevelName(value);
}
inline QString describe(DataMatrixShape value)
{
    return dataMatrixShapeName(value);
}
// Hex keeps zero and unprintable bytes visible: the bytes 0x89 0x50 become "8950".
inline QString describe(const QByteArray &value)
{
    return QString::fromLatin1(value.toHex());
}
inline QString describe(const QList<double> &value)
{
    QStringList parts;
    for (double number : value)
        parts.append(describe(number));
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}
// Each cell goes through its own map form, so the fields that toMap writes are the ones compared.
inline QString describe(const QList<GridCell> &value)
{
    QStringList parts;
    for (const GridCell &cell : value)
        parts.append(QString::fromUtf8(recordJsonText(QVariant::fromValue(cell.toMap()))));
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

// Interface lists are never stored; they only need to compile here.
inline QString describe(const FocusHandleRef &)
{
    return {};
}
inline QString describe(const ContentHolderRef &)
{
    return {};
}
inline QString describe(const QList<int> &)
{
    return {};
}

// Every stored list of every kind, one line per entry: "kind.list[i] = value".
inline QStringList storedLists(const LabelModel &model)
{
    QStringList lines;
    for (ElementKind kind : kCombinedOrder) {
        model.visitGroup(kind, [&](const auto &group) {
            using Group = std::remove_cvref_t<decltype(group)>;
            // The lambda is compiled for the column type of each field, stored or not. That is why
            // describe needs overloads for the interface lists as well.
            Group::visitFields(group, [&](const ModelField &field, const auto &column, auto) {
                if (!field.isStored())
                    return;
                // The value is put in last, so a percent sign with a digit inside a text is not
                // taken for a place marker.
                for (qsizetype i = 0; i < column.size(); ++i)
                    lines.append(QStringLiteral("%1.%2[%3] = %4")
                                     .arg(kindKey(kind), QLatin1String(field.name))
                                     .arg(i)
                                     .arg(describe(column[i])));
            });
        });
    }
    return lines;
}

} // namespace template_fixtures
