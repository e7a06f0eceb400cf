// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QGuiApplication>

// Drawing text needs the font database of a GUI application; the tests run
// on the offscreen platform.
inline void ensureGuiApplication()
{
    if (QGuiApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "label_tests";
    static char *argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}
