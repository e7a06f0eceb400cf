// SPDX-License-Identifier: Apache-2.0
// The program as the user starts it, plus one watcher: when the splash
// screen gets its first paint, the probe prints the wall-clock time
// (nanoseconds since the epoch) and the processor time it has used so far
// (nanoseconds), and quits. shell_startup_benchmark starts it.
#include "MainAppWindow.h"
#include "PlatformFacilities.h"
#include "composition/AppEntry.h"

#include <QApplication>
#include <QEvent>

#include <cstdio>
#include <ctime>

namespace {

class FirstPaintWatcher : public QObject {
  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->objectName() == QLatin1String("splash") &&
            !seen_) {
            seen_ = true;
            // Report once the paint has been handled.
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    timespec now{};
                    timespec used{};
                    clock_gettime(CLOCK_REALTIME, &now);
                    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
                    std::printf("%lld %lld\n",
                                static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                                static_cast<long long>(used.tv_sec) * 1000000000LL + used.tv_nsec);
                    std::fflush(stdout);
                    QCoreApplication::exit(0);
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool seen_ = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    FirstPaintWatcher watcher;
    app.installEventFilter(&watcher);
    registerPlatformFacilities(app);
    MainAppWindow window;
    AppEntry entry(window);
    return QApplication::exec();
}
