// SPDX-License-Identifier: Apache-2.0
#include "PlatformFacilities.h"

#include "OvrintaVersion.h"

#include <QApplication>

void registerPlatformFacilities(QApplication &app)
{
    QApplication::setOrganizationName(QString());
    QApplication::setApplicationName(QStringLiteral("Ovrinta"));
    QApplication::setApplicationVersion(QStringLiteral(OVRINTA_VERSION));
    // No display name: Qt on X11 appends it to every window title ("Ovrinta
    // MacOs — Ovrinta"), and window managers must show the title alone.
    app.setQuitOnLastWindowClosed(true);
}
