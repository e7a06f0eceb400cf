// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/ModelColumn.h"

// Each list of an element group is declared once, in the group's field list:
//
//   #define OVRINTA_TEXT_FIELDS(X)
//       X(textCodes, textCode, QString, {}, Stored)
//       X(textFocusNodes, textFocusNode, FocusHandleRef, newFocusHandle(), Interface)
//
// with the column's name, the entry's field name, the type, the value of a new
// element (in parentheses when it holds a comma) and whether the list is
// stored with the label (Stored) or is state of the editing interface only
// (Interface: focus handles, text-box contents, tap marks, toggle states).
// From that list OVRINTA_ELEMENT_ENTRY makes the entry struct and
// OVRINTA_ELEMENT_COLUMNS the group's columns and its visitors, so a column
// cannot exist without its entry field and its visiting line.

enum class FieldStorage { Stored, Interface };

// One list of a group, as its visitor reports it.
struct ModelField {
    const char *name;
    FieldStorage storage;

    bool isStored() const { return storage == FieldStorage::Stored; }
};

#define OVRINTA_ENTRY_FIELD(column, field, Type, init, storage) Type field = init;
#define OVRINTA_COLUMN_FIELD(column, field, Type, init, storage) ModelColumn<Type> column;
#define OVRINTA_VISIT_FIELD(column, field, Type, init, storage)                                    \
    visit(ModelField{#column, FieldStorage::storage}, group.column, &EntryType::field);

#define OVRINTA_VISIT_FIELD_PAIR(column, field, Type, init, storage)                               \
    visit(ModelField{#column, FieldStorage::storage}, a.column, b.column, &EntryType::field);

#define OVRINTA_ELEMENT_ENTRY(Entry, FIELDS)                                                       \
    struct Entry {                                                                                 \
        FIELDS(OVRINTA_ENTRY_FIELD)                                                                \
    }

// Inside the group's class: the columns, then
//   visitFields(group, visit): visit(ModelField, column, &Entry::field) per list;
//   visitColumns(group, visit): visit(column, &Entry::field) per list;
//   visitFieldPairs(a, b, visit): visit(ModelField, a's column, b's column,
//   &Entry::field) per list, for two groups of the kind.
#define OVRINTA_ELEMENT_COLUMNS(FIELDS)                                                            \
    FIELDS(OVRINTA_COLUMN_FIELD)                                                                   \
    template <class Self, class Visit> static void visitFields(Self &group, Visit &&visit)         \
    {                                                                                              \
        FIELDS(OVRINTA_VISIT_FIELD)                                                                \
    }                                                                                              \
    template <class Self, class Visit> static void visitColumns(Self &group, Visit &&visit)        \
    {                                                                                              \
        visitFields(group, [&visit](const ModelField &, auto &column, auto field) {                \
            visit(column, field);                                                                  \
        });                                                                                        \
    }                                                                                              \
    template <class A, class B, class Visit>                                                       \
    static void visitFieldPairs(A &a, B &b, Visit &&visit)                                         \
    {                                                                                              \
        FIELDS(OVRINTA_VISIT_FIELD_PAIR)                                                           \
    }
