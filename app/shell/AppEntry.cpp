/*
 * Builds the application's main window content and takes it down again. The constructor sets up
 * element actions, scaling and theme before the root widget exists, then sizes, centres and shows
 * the window. The window is borrowed and must outlive this object.
 */
#include "shell/AppEntry.h"

#include "label/ElementKindActions.h"
#include "label/screen/LabelPrintScreen.h"
#include "shell/MyApp.h"
#include "shell/ScaledUnits.h"
#include "shell/SettingsWriteWarning.h"
#include "shell/Theme.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>

AppEntry::AppEntry(QMainWindow &window)
    : m_window(window), m_store(KeyValueStore::defaultFilePath())
{
    registerElementActions();
    installLabelScreenOpener();
    ScaledUnits::instance().track(&window);
    Theme::install(*qApp);
    m_root = new MyApp;
    window.setCentralWidget(m_root);
    warnWhenSettingsCannotBeSaved(m_store, &window);
    whenWindowReady();
}

AppEntry::~AppEntry()
{
    // takeCentralWidget() hands ownership back to the caller, so the root widget is deleted here,
    // while scaling still tracks the window.
    delete m_window.takeCentralWidget();
    ScaledUnits::instance().track(nullptr);
}

void AppEntry::whenWindowReady()
{
    m_window.setMinimumSize(windowWidth, windowHeight);
    m_window.resize(windowWidth, windowHeight);
    if (const QScreen *screen = m_window.screen()) {
        QRect frame(QPoint(), m_window.size());
        frame.moveCenter(screen->availableGeometry().center());
        m_window.move(frame.topLeft());
    }
    m_window.setWindowTitle(QStringLiteral("Ovrinta MacOs"));
    m_window.show();
}
