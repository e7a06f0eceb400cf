#include "PlatformFacilities.h"

#include <QApplication>

void registerPlatformFacilities(QApplication &app)
{
    QApplication::setOrganizationName(QString());
    QApplication::setApplicationName(QStringLiteral("Ovrinta"));
    QApplication::setApplicationVersion(QStringLiteral("1.1.0"));
    QApplication::setApplicationDisplayName(QStringLiteral("Ovrinta"));
    app.setQuitOnLastWindowClosed(true);
}
