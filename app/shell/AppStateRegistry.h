// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "shell/ObservableState.h"

#include <QList>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

class QMetaObject;

// The registry of the sixteen long-lived state objects of a run.
//
// Each entry is declared once, in a fixed order, and its object is created
// with its default constructor at the first lookup, not before; every later
// lookup returns the same object, which lives until the registry goes away
// (objects are destroyed in the reverse order of their creation).
//
//   auto &texts = AppStateRegistry::current().get<TextEditingProvider>();
//
// A lookup by a base class finds the entry whose class derives from it, so
// that a screen can follow an entry of a layer above its own through an
// interface it defines (the label screen and template storage).
//
// The Providers accessors (shell/Providers.h) are shorthands for the
// common entries. A lookup hands out the object without subscribing the
// caller; a widget that must follow an object's changes connects to its
// changed() signal.
//
// The mechanism is generic; the entries are declared by the constructor,
// defined with the program's composition (composition/AppStateEntries.cpp),
// the one place that names them. The application entry creates the registry
// of the run. A test creates its own (on the stack, after QApplication) and
// may put a prepared object in place of an entry with set() before anything
// looks that entry up.
class AppStateRegistry {
  public:
    AppStateRegistry();
    ~AppStateRegistry();

    AppStateRegistry(const AppStateRegistry &) = delete;
    AppStateRegistry &operator=(const AppStateRegistry &) = delete;

    // The registry of the run; aborts with a clear message when none exists.
    static AppStateRegistry &current();
    // Whether a registry exists (the command line runs without one).
    static bool exists();

    template <class T> T &get()
    {
        static_assert(std::is_base_of_v<ObservableState, T>,
                      "registry entries are ObservableState classes");
        return static_cast<T &>(lookup(T::staticMetaObject));
    }

    template <class T> bool isCreated() const { return created(T::staticMetaObject); }

    template <class T> void set(std::unique_ptr<T> object)
    {
        static_assert(std::is_base_of_v<ObservableState, T>,
                      "registry entries are ObservableState classes");
        install(T::staticMetaObject, std::move(object));
    }

    // The declared entries, in declaration order.
    QList<const QMetaObject *> declaredTypes() const;

  private:
    struct Entry {
        const QMetaObject *type;
        std::function<std::unique_ptr<ObservableState>()> create;
        std::unique_ptr<ObservableState> object;
    };

    template <class T> void declare()
    {
        entries_.push_back({&T::staticMetaObject, [] { return std::make_unique<T>(); }, nullptr});
    }

    // Becomes the registry of the run unless one exists.
    void enrol();
    Entry &entry(const QMetaObject &type);
    const Entry *findEntry(const QMetaObject &type) const;
    ObservableState &lookup(const QMetaObject &type);
    bool created(const QMetaObject &type) const;
    void install(const QMetaObject &type, std::unique_ptr<ObservableState> object);

    std::vector<Entry> entries_;
    std::vector<Entry *> creationOrder_;
};
