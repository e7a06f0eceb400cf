// SPDX-License-Identifier: Apache-2.0
#include "records/ElementRecords.h"

#include "label/model/DataMatrixShape.h"
#include "label/model/LabelModel.h"
#include "label/model/QrErrorLevel.h"
#include "records/ElementRecordRules.h"
#include "records/TemplateLog.h"

#include <QPointF>

#include <type_traits>
#include <variant>

namespace {

using W = WidgetContainerModelClass;
using Column = RecordColumn;
using Binding = RecordBinding;

// Looks a list up by the text of its name, and the first match counts. Null means either that the
// kind has no rules or that its rules lack this list; the callers treat both alike.
const Binding *findBinding(ElementKind kind, const char *list)
{
    const ElementRecordRules *rules = elementRecordRules(kind);
    if (!rules)
        return nullptr;
    for (const Binding &binding : rules->bindings) {
        if (qstrcmp(binding.list, list) == 0)
            return &binding;
    }
    return nullptr;
}

// The settings stored by name: how a value is named and what a name that
// is none of them is refused with. NULL (a row or file from before the
// choice) keeps a new element's value.
template <class T> struct NamedChoice : std::false_type {
};
template <> struct NamedChoice<QrErrorLevel> : std::true_type {
    static QString name(QrErrorLevel level) { return qrErrorLevelName(level); }
    static std::optional<QrErrorLevel> forName(const QString &name)
    {
        return qrErrorLevelForName(name);
    }
    // readValue puts the refused name in place of %1.
    static constexpr const char *kRefusal =
        "\"%1\" is not an error correction level (L, M, Q or H)";
};
template <> struct NamedChoice<DataMatrixShape> : std::true_type {
    static QString name(DataMatrixShape shape) { return dataMatrixShapeName(shape); }
    static std::optional<DataMatrixShape> forName(const QString &name)
    {
        return dataMatrixShapeForName(name);
    }
    static constexpr const char *kRefusal =
        "\"%1\" is not a DataMatrix shape (square or rectangular)";
};

// Lets columnKey tell the optional columns, which it can fill, from the plain ones.
template <class T> struct IsOptional : std::false_type {
};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {
};

QString alignmentName(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Center:
        return QStringLiteral("center");
    case TextAlignment::Right:
        return QStringLiteral("right");
    case TextAlignment::Justify:
        return QStringLiteral("justify");
    case TextAlignment::Left:
    // A value outside the enumeration is stored as left too, so the column gets one of the four
    // names in every case.
    default:
        return QStringLiteral("left");
    }
}

// "justify" and every unknown name read back as left.
TextAlignment alignmentFromName(const std::optional<QString> &name)
{
    // An empty optional equals no name, so NULL falls through to left as well.
    if (name == QLatin1String("center"))
        return TextAlignment::Center;
    if (name == QLatin1String("right"))
        return TextAlignment::Right;
    return TextAlignment::Left;
}

// Writes a list's value into its column. False when the column cannot take
// a value of the list's type (a wrong binding, found by the tests).
template <class T> bool writeValue(const T &value, const Column &column, W &record)
{
    // The branch is picked at compile time from the pair of list type and column type. A pair that
    // does not fit compiles to a plain false and leaves the record as it was.
    return std::visit(
        [&](auto target) -> bool {
            using Target = decltype(target);
            if constexpr (std::is_same_v<Target, OffsetColumn>) {
                if constexpr (std::is_same_v<T, QPointF>) {
                    record.offsetDx = value.x();
                    record.offsetDy = value.y();
                    return true;
                }
                return false;
            } else {
                using M = std::remove_reference_t<decltype(record.*target)>;
                // A plain column and an optional one are assigned alike. The optional is set
                // afterwards even when the value is an empty text or 0, which keeps such a value
                // apart from NULL.
                if constexpr (std::is_same_v<M, T> || std::is_same_v<M, std::optional<T>>) {
                    record.*target = value;
                    return true;
                } else if constexpr (std::is_same_v<M, std::optional<QList<T>>>) {
                    // The table lists hold one inner list per table.
                    record.*target = QList<T>{value};
                    return true;
                } else if constexpr (std::is_same_v<T, TextAlignment> &&
                                     std::is_same_v<M, std::optional<QString>>) {
                    // Alignment has a branch of its own instead of a NamedChoice because the two
                    // differ on reading: an unknown alignment name becomes left, while an unknown
                    // name of a NamedChoice is refused.
                    record.*target = alignmentName(value);
                    return true;
                } else if constexpr (NamedChoice<T>::value &&
                                     std::is_same_v<M, std::optional<QString>>) {
                    record.*target = NamedChoice<T>::name(value);
                    return true;
                }
                return false;
            }
        },
        column);
}

// The key of a column in a record's map (and in a label file): the one key
// whose value changes when the column is given a value.
QString columnKey(const Column &column)
{
    // Found by comparison, so no second table of key names has to be kept in step with toMap. For
    // an optional number the probe holds 0 where the plain record holds NULL, and the first key
    // whose values differ is returned.
    W probe;
    std::visit(
        [&probe](auto target) {
            // The offset has two keys and a plain column has no NULL state, so neither is changed
            // in the probe. The result is then empty and missing() names the list instead.
            if constexpr (!std::is_same_v<decltype(target), OffsetColumn>) {
                using M = std::remove_reference_t<decltype(probe.*target)>;
                if constexpr (IsOptional<M>::value)
                    probe.*target = typename M::value_type{};
            }
        },
        column);
    const RecordMap plain = W().toMap();
    const RecordMap given = probe.toMap();
    for (const RecordMap::Entry &entry : given.entries()) {
        if (entry.second != plain.value(entry.first))
            return entry.first;
    }
    return {};
}

QString missing(const Binding &binding)
{
    const QString key = columnKey(binding.column);
    return QStringLiteral("the value of \"%1\" is missing")
        .arg(key.isEmpty() ? QLatin1String(binding.list) : key);
}

// Reads a list's value back from its column, with the binding's NULL rule.
template <class T>
bool readValue(const W &record, const Binding &binding, T &out, RecordError &error)
{
    // The caller passes `out` holding a new element's value. Returning true without assigning it
    // is how a NULL column keeps that value; false comes with a message in `error`.
    return std::visit(
        [&](auto source) -> bool {
            using Source = decltype(source);
            if constexpr (std::is_same_v<Source, OffsetColumn>) {
                if constexpr (std::is_same_v<T, QPointF>) {
                    out = QPointF(record.offsetDx, record.offsetDy);
                    return true;
                }
            } else {
                using M = std::remove_cvref_t<decltype(record.*source)>;
                const M &value = record.*source;
                // A plain column cannot be NULL, so the binding's `required` and `nullGives` play
                // no part here.
                if constexpr (std::is_same_v<M, T>) {
                    out = value;
                    return true;
                } else if constexpr (std::is_same_v<T, TextAlignment> &&
                                     std::is_same_v<M, std::optional<QString>>) {
                    // The NULL rule of the binding is not consulted for an alignment: NULL reads
                    // as left.
                    out = alignmentFromName(value);
                    return true;
                } else if constexpr (NamedChoice<T>::value &&
                                     std::is_same_v<M, std::optional<QString>>) {
                    if (!value)
                        return true;
                    if (const std::optional<T> named = NamedChoice<T>::forName(*value)) {
                        out = *named;
                        return true;
                    }
                    // When forName knows no level called "X", for instance, the text reads: "X" is
                    // not an error correction level (L, M, Q or H).
                    error.message = QString::fromLatin1(NamedChoice<T>::kRefusal).arg(*value);
                    return false;
                } else if constexpr (std::is_same_v<M, std::optional<T>> ||
                                     std::is_same_v<M, std::optional<QList<T>>>) {
                    // An outer list that is set but empty counts as NULL, because it has no inner
                    // list to take. The check also has to come before first(), which needs at
                    // least one entry.
                    bool present = value.has_value();
                    if constexpr (std::is_same_v<M, std::optional<QList<T>>>)
                        present = present && !value->isEmpty();
                    if (present) {
                        if constexpr (std::is_same_v<M, std::optional<T>>)
                            out = *value;
                        else
                            out = value->first();
                        return true;
                    }
                    // Tested before `nullGives`, so a binding that has both fails on NULL.
                    if (binding.required) {
                        error.message = missing(binding);
                        return false;
                    }
                    // An invalid variant means that the binding names no replacement. A variant
                    // that cannot be converted to T would give a default-constructed T, so
                    // `nullGives` must hold a value of the list's type.
                    if (binding.nullGives.isValid())
                        out = binding.nullGives.value<T>();
                    return true;
                }
            }
            // Reached when no branch above fits the pair of types, such as an offset column bound
            // to a list that does not hold points.
            error.message = QStringLiteral("the column of \"%1\" does not fit its list")
                                .arg(QLatin1String(binding.list));
            return false;
        },
        binding.column);
}

// Builds the record of element i by walking the group's fields and writing entry i of each stored
// list into its bound column. Columns that no list writes keep the values of a new record.
template <class Group> W recordOf(ElementKind kind, const Group &group, qsizetype i, int labelId)
{
    W record;
    record.mainContainerId = labelId;
    record.type = databaseType(kind);
    Group::visitFields(group, [&](const ModelField &field, const auto &column, auto) {
        if (!field.isStored())
            return;
        const Binding *binding = findBinding(kind, field.name);
        // A stored list without a column is a fault of this file, which the
        // tests find (unboundStoredLists); the rest of the element is kept.
        if (!binding || !writeValue(column[i], binding->column, record))
            qCWarning(lcTemplates, "the stored list %s has no column that can keep it", field.name);
    });
    return record;
}

// A kind without rules counts as written. Its elements still become records, and recordOf logs
// each stored list it finds no column for.
bool isWritten(ElementKind kind, const LabelModel &model, qsizetype i)
{
    const ElementRecordRules *rules = elementRecordRules(kind);
    return !rules || !rules->isWritten || rules->isWritten(model, i);
}

// The kind's check of element i, just read back.
bool readBackFits(ElementKind kind, const LabelModel &model, qsizetype i, RecordError &error)
{
    const ElementRecordRules *rules = elementRecordRules(kind);
    return !rules || !rules->readBackCheck || rules->readBackCheck(model, i, error);
}

} // namespace

QList<WidgetContainerModelClass> elementRecords(const LabelModel &model, int mainContainerId)
{
    QList<W> records;
    for (ElementKind kind : kRecordOrder) {
        // A kind whose flag is off adds nothing, even when its lists still hold elements.
        if (!model.presentFlag(kind))
            continue;
        model.visitGroup(kind, [&](const auto &group) {
            for (qsizetype i = 0; i < group.size(); ++i) {
                // The index passed on is the position in the model. A skipped element leaves no
                // gap in the records, so a record's position need not match its element's index.
                if (isWritten(kind, model, i))
                    records.append(recordOf(kind, group, i, mainContainerId));
            }
        });
    }
    return records;
}

// Reads the whole record into a separate entry first and touches the group only when every stored
// list could be read. That is what keeps the lists at equal length after a failure.
AppendOutcome appendElementRecord(LabelModel &model, const WidgetContainerModelClass &record,
                                  RecordError &error)
{
    const std::optional<ElementKind> kind = kindFromDatabaseType(record.type);
    if (!kind)
        return AppendOutcome::UnknownType;
    return model.visitGroup(*kind, [&](auto &group) {
        using Group = std::remove_cvref_t<decltype(group)>;
        // Starts with a new element's values, which readValue leaves in place for NULL columns
        // without a rule.
        typename Group::EntryType entry;
        bool ok = true;
        Group::visitFields(group, [&](const ModelField &field, const auto &, auto member) {
            // visitFields goes on to the remaining fields after a failure. Skipping them keeps the
            // first error from being overwritten.
            if (!ok || !field.isStored())
                return;
            const Binding *binding = findBinding(*kind, field.name);
            // A missing binding stops the evaluation before readValue, and its message is set
            // below.
            ok = binding && readValue(record, *binding, entry.*member, error);
            if (!binding)
                error.message = QStringLiteral("\"%1\" has no column").arg(field.name);
        });
        if (!ok)
            return AppendOutcome::Failed;
        // Appended before the check because the kind's rule looks at the element through the model
        // and its index. Taking it out at that same index puts the group back as it was.
        group.append(std::move(entry));
        const qsizetype appended = group.size() - 1;
        if (!readBackFits(*kind, model, appended, error)) {
            group.removeAt(appended);
            return AppendOutcome::Failed;
        }
        // Set last, so a kind whose first element fails does not become present.
        group.*(Group::state().presentFlag) = true;
        return AppendOutcome::Appended;
    });
}

QStringList unboundStoredLists(ElementKind kind)
{
    QStringList unbound;
    // An empty model is enough, since only the names of the fields are looked at. For a kind that
    // has registered no rules the result names all its stored lists.
    const LabelModel model;
    model.visitGroup(kind, [&](const auto &group) {
        using Group = std::remove_cvref_t<decltype(group)>;
        Group::visitFields(group, [&](const ModelField &field, const auto &, auto) {
            if (field.isStored() && !findBinding(kind, field.name))
                unbound.append(QString::fromLatin1(field.name));
        });
    });
    return unbound;
}
