// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <optional>
#include <utility>

// The map form of a record: its keys in a fixed order, each with a value of
// one of the kinds a row or a label file holds (a null QVariant for NULL,
// qint64, double, QString, QByteArray, or a list or map of these). The
// order is kept because it is the order of the table's columns and of the
// keys in the JSON that other programs read.
class RecordMap {
  public:
    using Entry = std::pair<QString, QVariant>;

    // Appends the key, or replaces its value where it is already present.
    void insert(const QString &key, QVariant value);
    bool contains(QStringView key) const;
    // A null QVariant when the key is absent.
    QVariant value(QStringView key) const;

    const QList<Entry> &entries() const { return entries_; }
    qsizetype size() const { return entries_.size(); }

  private:
    QList<Entry> entries_;
};

Q_DECLARE_METATYPE(RecordMap)

// How a value fails a record's rule, for the message of a failed read.
struct RecordError {
    QString message;
};

// Reading a map back: the value under a key, as the type the record asks
// for. Each returns false (and sets the error) when the key is missing,
// NULL or holds another type.
namespace record_read {
bool requireString(const RecordMap &map, QStringView key, QString &out, RecordError &error);
bool requireInt(const RecordMap &map, QStringView key, int &out, RecordError &error);
bool requireDouble(const RecordMap &map, QStringView key, double &out, RecordError &error);
// The same for a value that may be NULL: absent stays absent.
bool optionalString(const RecordMap &map, QStringView key, std::optional<QString> &out,
                    RecordError &error);
bool optionalInt(const RecordMap &map, QStringView key, std::optional<int> &out,
                 RecordError &error);
bool optionalDouble(const RecordMap &map, QStringView key, std::optional<double> &out,
                    RecordError &error);
bool optionalBytes(const RecordMap &map, QStringView key, std::optional<QByteArray> &out,
                   RecordError &error);
// True exactly when the value is the integer 1 (NULL and every other value
// give false).
bool flag(const RecordMap &map, QStringView key);
// The same for a flag that may be NULL: absent stays absent.
std::optional<bool> optionalFlag(const RecordMap &map, QStringView key);
} // namespace record_read
