// SPDX-License-Identifier: Apache-2.0
#include "PlatformFacilities.h"

#include <QApplication>

void registerPlatformFacilities(QApplication &app)
{
    QApplication::setOrganizationName(QString());
    QApplication::setApplicationName(QStringLiteral("Ovrinta"));
    QApplication::setApplicationVersion(QStringLiteral("1.1.0"));
    // No display name: Qt on X11 appends it to every window title ("Ovrinta
    // MacOs — Ovrinta"), and window managers must show the title alone.
    app.setQuitOnLastWindowClosed(true);
}
