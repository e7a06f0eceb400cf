// SPDX-License-Identifier: Apache-2.0
#include "composition/AppEntry.h"

#include "composition/ElementActionsRegistration.h"
#include "composition/LabelScreenOpener.h"
#include "composition/MyApp.h"
#include "composition/TemplateStorageSetup.h"
#include "shell/Providers.h"
#include "shell/QuitShortcut.h"
#include "shell/ScaledUnits.h"
#include "shell/SettingsWriteWarning.h"
#include "shell/Theme.h"
#include "shell/WheelFocusGuard.h"
#include "shell/WindowFrame.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>

// Brings the run up in a fixed order and takes it down again. Hooks, theme and guards are
// installed before the root widget is made, and the window is placed and shown last. The window's
// geometry ties both ends together: the destructor remembers it in the store and whenWindowReady()
// restores it.
AppEntry::AppEntry(QMainWindow &window) : window_(window), store_(KeyValueStore::defaultFilePath())
{
    // The texts' language comes from the store before any screen is made.
    Providers::languageProvider();
    registerElementActions();
    installLabelScreenOpener();
    installTemplateStorage();
    ScaledUnits::instance().track(&window);
    Theme::install(*qApp);
    installWheelFocusGuard(*qApp);
    root_ = new MyApp;
    window.setCentralWidget(root_);
    warnWhenSettingsCannotBeSaved(store_, &window);
    installQuitShortcut(window);
    whenWindowReady();
}

AppEntry::~AppEntry()
{
    WindowFrame::remember(window_, store_);
    // Taking the root out of the window and deleting it here ends the screens while registry_ and
    // store_, destroyed after this body, still exist.
    delete window_.takeCentralWidget();
    ScaledUnits::instance().track(nullptr);
}

void AppEntry::whenWindowReady()
{
    window_.setMinimumSize(windowWidth, windowHeight);
    window_.resize(windowWidth, windowHeight);
    if (const QScreen *screen = window_.screen()) {
        QRect frame(QPoint(), window_.size());
        // For a 1050 × 700 window on a free area of 1440 × 900 at the origin, the top left corner
        // becomes (195, 100).
        frame.moveCenter(screen->availableGeometry().center());
        window_.move(frame.topLeft());
    }
    // Must follow the centring, which would otherwise overwrite a restored position.
    WindowFrame::restore(window_, store_);
    window_.setWindowTitle(QStringLiteral("Ovrinta MacOs"));
    window_.show();
}
