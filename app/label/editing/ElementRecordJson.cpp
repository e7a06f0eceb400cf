// SPDX-License-Identifier: Apache-2.0
#include "label/editing/ElementRecordJson.h"

#include <QJsonArray>
#include <QJsonValue>

#include <type_traits>
#include <utility>

namespace {

const QString kKindKey = QStringLiteral("kind");
const QString kFieldsKey = QStringLiteral("fields");

template <class T> struct IsList : std::false_type {
};
template <class T> struct IsList<QList<T>> : std::true_type {
};

// The types a stored list may hold; interface lists also hold handles.
template <class T>
constexpr bool kHasJsonForm =
    std::is_same_v<T, QString> || std::is_arithmetic_v<T> || std::is_enum_v<T> ||
    std::is_same_v<T, QPointF> || std::is_same_v<T, QByteArray> || std::is_same_v<T, GridCell>;
// Nested lists are judged by their innermost type, so a list of lists of GridCell has a JSON form
// while a list of handles has none.
template <class T> constexpr bool kHasJsonForm<QList<T>> = kHasJsonForm<T>;

template <class Column> using ValueOf = typename std::remove_cvref_t<Column>::value_type;

// Declared ahead of the templates so that their list branch finds these overloads for a GridCell
// item. Without them the generic template would be chosen and stop at its static_assert.
QJsonValue toJson(const GridCell &cell);
bool fromJson(const QJsonValue &value, GridCell &cell);

template <class T> QJsonValue toJson(const T &value)
{
    if constexpr (std::is_same_v<T, QString>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        // Tested before the arithmetic branch because bool is arithmetic too: it would be written
        // as a number, which fromJson refuses for a bool.
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        // Enums are stored by number, so reordering the enumerators changes the meaning of labels
        // already stored.
        return static_cast<int>(value);
    } else if constexpr (std::is_arithmetic_v<T>) {
        return static_cast<double>(value);
    } else if constexpr (std::is_same_v<T, QPointF>) {
        return QJsonArray{value.x(), value.y()};
    } else if constexpr (std::is_same_v<T, QByteArray>) {
        // A JSON string holds text, not arbitrary bytes, hence base64; its output is plain ASCII,
        // so Latin-1 loses nothing.
        return QString::fromLatin1(value.toBase64());
    } else if constexpr (IsList<T>::value) {
        QJsonArray array;
        for (const auto &item : value)
            array.append(toJson(item));
        return array;
    } else {
        static_assert(sizeof(T) == 0, "a stored list of a type that has no JSON form");
    }
}

// Mirrors the branches of toJson. In this template `out` is assigned only after the value has
// passed its checks, so a false result leaves it as it was.
template <class T> bool fromJson(const QJsonValue &value, T &out)
{
    if constexpr (std::is_same_v<T, QString>) {
        if (!value.isString())
            return false;
        out = value.toString();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!value.isBool())
            return false;
        out = value.toBool();
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        if (!value.isDouble())
            return false;
        out = static_cast<T>(value.toInt());
    } else if constexpr (std::is_arithmetic_v<T>) {
        if (!value.isDouble())
            return false;
        out = static_cast<T>(value.toDouble());
    } else if constexpr (std::is_same_v<T, QPointF>) {
        // toArray() gives an empty array for a value of another type, so taking the pair before
        // the isArray() check does no harm. [3, 4] becomes the point (3, 4).
        const QJsonArray pair = value.toArray();
        if (!value.isArray() || pair.size() != 2 || !pair[0].isDouble() || !pair[1].isDouble())
            return false;
        out = QPointF(pair[0].toDouble(), pair[1].toDouble());
    } else if constexpr (std::is_same_v<T, QByteArray>) {
        if (!value.isString())
            return false;
        // By default the decoder skips characters outside the alphabet; this option makes it fail
        // instead, so damaged data is refused rather than shortened.
        auto decoded = QByteArray::fromBase64Encoding(value.toString().toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return false;
        out = std::move(*decoded);
    } else if constexpr (IsList<T>::value) {
        if (!value.isArray())
            return false;
        // Filled separately so that one bad item refuses the whole list and leaves `out`
        // unchanged.
        T list;
        for (const QJsonValue &item : value.toArray()) {
            typename T::value_type entry{};
            if (!fromJson(item, entry))
                return false;
            list.append(std::move(entry));
        }
        out = std::move(list);
    } else {
        static_assert(sizeof(T) == 0, "a stored list of a type that has no JSON form");
    }
    return true;
}

// The cell's content and style; the tap marks are selection and stay out.
#define OVRINTA_GRID_CELL_JSON(X)                                                                  \
    X(text)                                                                                        \
    X(colSpan)                                                                                     \
    X(rowSpan)                                                                                     \
    X(rowIndex)                                                                                    \
    X(colIndex) X(alignment) X(textAlign) X(isBold) X(isItalic) X(isUnderline) X(fontSize)

QJsonValue toJson(const GridCell &cell)
{
    QJsonObject object;
#define OVRINTA_CELL_TO_JSON(member) object.insert(QStringLiteral(#member), toJson(cell.member));
    // The member name itself becomes the key, for example "rowSpan", so renaming a member in the
    // list above also renames it in stored JSON. The same list drives reading, which keeps both
    // directions in step.
    OVRINTA_GRID_CELL_JSON(OVRINTA_CELL_TO_JSON)
#undef OVRINTA_CELL_TO_JSON
    return object;
}

bool fromJson(const QJsonValue &value, GridCell &cell)
{
    if (!value.isObject())
        return false;
    const QJsonObject object = value.toObject();
    bool ok = true;
// A key that is absent leaves the member at the value the cell came with. fromJson stands before
// `&& ok` so that the remaining members are still read after one has failed, while the failure is
// kept.
#define OVRINTA_CELL_FROM_JSON(member)                                                             \
    if (object.contains(QStringLiteral(#member)))                                                  \
        ok = fromJson(object.value(QStringLiteral(#member)), cell.member) && ok;
    OVRINTA_GRID_CELL_JSON(OVRINTA_CELL_FROM_JSON)
#undef OVRINTA_CELL_FROM_JSON
    return ok;
}

} // namespace

QJsonObject elementToJson(const LabelModel &model, ElementRef element)
{
    QJsonObject fields;
    model.visitGroup(element.kind, [&](const auto &group) {
        using Group = std::remove_cvref_t<decltype(group)>;
        Group::visitFields(group, [&](const ModelField &field, const auto &column, auto) {
            // The branch is chosen at compile time for each list, so handle lists never
            // instantiate toJson and its static_assert.
            if constexpr (kHasJsonForm<ValueOf<decltype(column)>>) {
                // An index outside the list adds no field, so an unknown element yields its kind
                // with an empty fields object.
                if (field.isStored() && column.isValidIndex(element.index))
                    fields.insert(QLatin1String(field.name), toJson(column[element.index]));
            } else {
                // In debug builds, catches a list marked Stored whose type has no JSON form; it
                // would otherwise be left out of the record silently.
                Q_ASSERT(!field.isStored());
            }
        });
    });
    return {{kKindKey, kindKey(element.kind)}, {kFieldsKey, fields}};
}

std::optional<ElementRef> appendElementFromJson(LabelModel &model, const QJsonObject &json)
{
    const std::optional<ElementKind> kind = kindFromKey(json.value(kKindKey).toString());
    if (!kind || !json.value(kFieldsKey).isObject())
        return std::nullopt;
    const QJsonObject fields = json.value(kFieldsKey).toObject();
    return model.visitGroup(*kind, [&](auto &group) -> std::optional<ElementRef> {
        using Group = std::remove_cvref_t<decltype(group)>;
        // Values are gathered in this entry, which begins with the defaults, and the group is
        // touched only after every field has been read. A failure therefore cannot leave the
        // parallel lists with different lengths.
        typename Group::EntryType entry;
        bool ok = true;
        Group::visitFields(group, [&](const ModelField &field, const auto &column, auto member) {
            // The column serves here only for its type; the value goes through the member pointer
            // into the entry.
            if constexpr (kHasJsonForm<ValueOf<decltype(column)>>) {
                const QJsonValue value = fields.value(QLatin1String(field.name));
                if (field.isStored() && !value.isUndefined())
                    ok = fromJson(value, entry.*member) && ok;
            }
        });
        if (!ok)
            return std::nullopt;
        group.append(std::move(entry));
        // append() has already grown the group: with three elements before it, size() is now 4 and
        // the new index 3.
        return ElementRef{*kind, static_cast<int>(group.size()) - 1};
    });
}

QString elementContentText(const LabelModel &model, ElementRef element)
{
    QString text;
    model.visitGroup(element.kind, [&](const auto &group) {
        using Group = std::remove_cvref_t<decltype(group)>;
        // Lists are visited in field-list order and the first stored string wins. For a barcode
        // that is barCodes, not the later barEncodingType, so moving a string field to the front
        // changes this result. The text stays empty if the index is not valid.
        bool found = false;
        Group::visitFields(group, [&](const ModelField &field, const auto &column, auto) {
            using Value = typename std::remove_cvref_t<decltype(column)>::value_type;
            if constexpr (std::is_same_v<Value, QString>) {
                if (!found && field.isStored() && column.isValidIndex(element.index)) {
                    text = column[element.index];
                    found = true;
                }
            }
        });
    });
    return text;
}
