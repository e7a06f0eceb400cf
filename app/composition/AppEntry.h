// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "shell/AppStateRegistry.h"
#include "shell/KeyValueStore.h"

class QMainWindow;
class MyApp;

// The application logic's start: given the host's main window (and a
// running QApplication), it opens the key-value store, declares the state
// registry, installs the theme, shows the application root in the window
// and, once the window is ready, sizes (1050 × 700, never smaller), centres
// (or puts it where it was at the end of the last run, WindowFrame.h),
// titles and shows it. The host then runs the event loop. Destroying the
// entry takes the screens down before the state objects and the store.
class AppEntry {
  public:
    explicit AppEntry(QMainWindow &window);
    ~AppEntry();

    AppEntry(const AppEntry &) = delete;
    AppEntry &operator=(const AppEntry &) = delete;

    MyApp *root() const { return root_; }

    static constexpr int windowWidth = 1050;
    static constexpr int windowHeight = 700;

  private:
    void whenWindowReady();

    QMainWindow &window_;
    KeyValueStore store_;
    AppStateRegistry registry_;
    MyApp *root_ = nullptr;
};
