// SPDX-License-Identifier: Apache-2.0
#include "label/model/GridCell.h"

#include "label/model/RecordMap.h"

#include <QStringList>

#include <initializer_list>

namespace {

// These strings are the stored form and also what readName compares against, so changing one makes
// fromMap refuse records written with the old spelling.
QString cellAlignmentName(CellAlignment alignment)
{
    switch (alignment) {
    case CellAlignment::CenterLeft:
        return QStringLiteral("Alignment.centerLeft");
    case CellAlignment::CenterRight:
        return QStringLiteral("Alignment.centerRight");
    case CellAlignment::BottomCenter:
        return QStringLiteral("Alignment.bottomCenter");
    // A value outside the enumerators is written as centred too, so toMap puts out a name that
    // fromMap accepts.
    case CellAlignment::Center:
    default:
        return QStringLiteral("Alignment.center");
    }
}

QString textAlignName(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Left:
        return QStringLiteral("TextAlign.left");
    case TextAlignment::Right:
        return QStringLiteral("TextAlign.right");
    case TextAlignment::Justify:
        return QStringLiteral("TextAlign.justify");
    case TextAlignment::Center:
    default:
        return QStringLiteral("TextAlign.center");
    }
}

// Names that no record was written with are refused; a record without the
// key (written before cells kept their alignment) reads centred.
template <class Value>
bool readName(const RecordMap &map, QStringView key, QString (*nameOf)(Value),
              std::initializer_list<Value> values, Value &out, RecordError &error)
{
    // The read has three outcomes: a failed read returns false, a missing key leaves the name
    // empty, and a name that was found is looked up below.
    std::optional<QString> name;
    if (!record_read::optionalString(map, key, name, error))
        return false;
    // A missing key counts as success and leaves the output untouched, so the cell keeps the
    // centred default of its member initialiser.
    if (!name)
        return true;
    QStringList known;
    // Going through nameOf keeps reading and writing on one table of names. A value left out of
    // the list would be written by toMap but refused here.
    for (Value value : values) {
        if (nameOf(value) == *name) {
            out = value;
            return true;
        }
        known.append(nameOf(value));
    }
    // The single arg call fills the three places in one pass, so a stored name that itself
    // contains "%2" shows up in the message as it is.
    error.message = QStringLiteral("\"%1\" is not a value of \"%2\" (%3)")
                        .arg(*name, key, known.join(QStringLiteral(", ")));
    return false;
}

// Gives the map an integer rather than a bool, since a flag reads as true exactly when it holds
// the integer 1.
qint64 asFlag(bool value)
{
    return value ? 1 : 0;
}

} // namespace

RecordMap GridCell::toMap() const
{
    RecordMap map;
    map.insert(QStringLiteral("text"), text);
    map.insert(QStringLiteral("colSpan"), qint64(colSpan));
    map.insert(QStringLiteral("rowSpan"), qint64(rowSpan));
    map.insert(QStringLiteral("rowIndex"), qint64(rowIndex));
    map.insert(QStringLiteral("colIndex"), qint64(colIndex));
    map.insert(QStringLiteral("isTapped"), asFlag(isTapped));
    map.insert(QStringLiteral("isLongPressed"), asFlag(isLongPressed));
    map.insert(QStringLiteral("alignment"), cellAlignmentName(alignment));
    map.insert(QStringLiteral("textAlign"), textAlignName(textAlign));
    map.insert(QStringLiteral("isBold"), asFlag(isBold));
    map.insert(QStringLiteral("isItalic"), asFlag(isItalic));
    map.insert(QStringLiteral("isUnderline"), asFlag(isUnderline));
    map.insert(QStringLiteral("fontSize"), fontSize);
    return map;
}

std::optional<GridCell> GridCell::fromMap(const RecordMap &map, RecordError &error)
{
    using namespace record_read;
    GridCell cell;
    // The chain stops at the first key that fails, so the error describes that key and the later
    // ones are not looked at.
    if (!requireString(map, u"text", cell.text, error) ||
        !requireInt(map, u"colSpan", cell.colSpan, error) ||
        !requireInt(map, u"rowSpan", cell.rowSpan, error) ||
        !requireInt(map, u"rowIndex", cell.rowIndex, error) ||
        !requireInt(map, u"colIndex", cell.colIndex, error) ||
        !requireDouble(map, u"fontSize", cell.fontSize, error))
        return std::nullopt;
    // Flags have no failure path: anything other than the integer 1 reads as false and the cell is
    // still accepted.
    cell.isTapped = flag(map, u"isTapped");
    cell.isLongPressed = flag(map, u"isLongPressed");
    cell.isBold = flag(map, u"isBold");
    cell.isItalic = flag(map, u"isItalic");
    cell.isUnderline = flag(map, u"isUnderline");
    // Both lists have to name every enumerator of their type; a new alignment needs its case in
    // the name function and its entry here.
    if (!readName(map, u"alignment", &cellAlignmentName,
                  {CellAlignment::CenterLeft, CellAlignment::Center, CellAlignment::CenterRight,
                   CellAlignment::BottomCenter},
                  cell.alignment, error) ||
        !readName(map, u"textAlign", &textAlignName,
                  {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right,
                   TextAlignment::Justify},
                  cell.textAlign, error))
        return std::nullopt;
    return cell;
}
