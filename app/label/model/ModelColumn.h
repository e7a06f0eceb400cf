// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QList>

template <class Group, class Entry> class ElementGroup;

// One list of an element kind's group. Anyone may read the entries and
// change them in place; only the group itself can append or remove, so all
// lists of a group always have the same length.
template <class T> class ModelColumn {
  public:
    using value_type = T;

    qsizetype size() const { return items_.size(); }
    bool isEmpty() const { return items_.isEmpty(); }
    bool isValidIndex(qsizetype i) const { return i >= 0 && i < items_.size(); }

    T &operator[](qsizetype i) { return items_[i]; }
    const T &operator[](qsizetype i) const { return items_[i]; }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.cbegin(); }
    auto end() const { return items_.cend(); }

    const QList<T> &toList() const { return items_; }

  private:
    template <class Group, class Entry> friend class ElementGroup;

    QList<T> items_;
};
