// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/ModelColumn.h"

#include <QList>

#include <utility>

// Base of the seven element groups. A group is a set of parallel lists, one
// entry per element; `Entry` carries one value for each list. Both are made
// from the group's field list (ModelFields.h), and so is
// `Group::visitColumns(group, visit)`, which calls visit(column,
// &Entry::field) for every list; appending, removing, clearing and reading
// back an element all go through that one listing.
template <class Group, class Entry> class ElementGroup {
  public:
    using EntryType = Entry;

    // The number of elements of the kind.
    qsizetype size() const
    {
        qsizetype count = 0;
        bool first = true;
        Group::visitColumns(self(), [&](const auto &column, auto) {
            if (first)
                count = column.size();
            first = false;
        });
        return count;
    }

    bool isValidIndex(qsizetype i) const { return i >= 0 && i < size(); }

    // Appends one element to every list of the group.
    void append(Entry entry)
    {
        Group::visitColumns(self(), [&entry](auto &column, auto field) {
            column.items_.append(std::move(entry.*field));
        });
    }

    // Removes element i from every list; false (and nothing removed) when i
    // is not an element of the kind.
    bool removeAt(qsizetype i)
    {
        if (!isValidIndex(i))
            return false;
        Group::visitColumns(self(), [i](auto &column, auto) {
            if (column.items_.size() > i)
                column.items_.removeAt(i);
        });
        return true;
    }

    void clear()
    {
        Group::visitColumns(self(), [](auto &column, auto) { column.items_.clear(); });
    }

    // The values of element i, one per list.
    Entry entry(qsizetype i) const
    {
        Entry result;
        Group::visitColumns(
            self(), [&result, i](const auto &column, auto field) { result.*field = column[i]; });
        return result;
    }

    // The length of every list, in listing order (for checks of the
    // equal-length rule).
    QList<qsizetype> columnLengths() const
    {
        QList<qsizetype> lengths;
        Group::visitColumns(
            self(), [&lengths](const auto &column, auto) { lengths.append(column.size()); });
        return lengths;
    }

  private:
    Group &self() { return static_cast<Group &>(*this); }
    const Group &self() const { return static_cast<const Group &>(*this); }
};
