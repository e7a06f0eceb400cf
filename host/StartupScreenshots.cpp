// SPDX-License-Identifier: Apache-2.0
#include "StartupScreenshots.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QPixmap>
#include <QWidget>

#include <chrono>
#include <cstdio>

// Saves a picture of the window when the widgets named "splash" and "dashboard" are first painted.
// A filter on the whole application sees the paint events and queues each save for later. The
// dashboard picture ends the program with 0; a failed save or the deadline ends it with 1.
StartupScreenshots::StartupScreenshots(QWidget &window, const QString &folder)
    : window_(window), folder_(folder)
{
    qApp->installEventFilter(this);
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this,
            [this] { fail(QStringLiteral("the dashboard did not appear within a minute")); });
    deadline_.start(std::chrono::minutes(1));
}

bool StartupScreenshots::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        const QString name = watched->objectName();
        // Saved once the paint has been handled, from the window's own drawing.
        if (name == QLatin1String("splash") && !splashSaved_) {
            // Set before the save is queued: grab() paints the widgets again, and that event would
            // otherwise queue another save.
            splashSaved_ = true;
            QMetaObject::invokeMethod(
                this, [this] { save(QStringLiteral("splash.png")); }, Qt::QueuedConnection);
        } else if (name == QLatin1String("dashboard") && !dashboardSaved_) {
            dashboardSaved_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // The window closes only after a successful save; save() has already asked for
                    // exit status 1 otherwise.
                    if (save(QStringLiteral("dashboard.png")) && window_.close())
                        QCoreApplication::exit(0);
                },
                Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

bool StartupScreenshots::save(const QString &fileName)
{
    const QString path = QDir(folder_).filePath(fileName);
    if (window_.grab().save(path, "PNG"))
        return true;
    fail(QStringLiteral("cannot save %1").arg(path));
    return false;
}

void StartupScreenshots::fail(const QString &reason)
{
    std::fprintf(stderr, "ovrinta_desktop: %s\n", qUtf8Printable(reason));
    QCoreApplication::exit(1);
}
