// SPDX-License-Identifier: Apache-2.0
// Time from process start to the splash screen's first paint.
//   shell_startup_benchmark [runs]
// Starts shell_startup_probe (beside this program) the given number of times
// (default 15) with a fresh application data directory, and prints each
// time and the medians: wall-clock time, and the processor time the
// program used until then (which a busy machine inflates much less). Run it on the display to
// measure (for example under xvfb-run); QT_QPA_PLATFORM=offscreen measures without one.
#include <QCoreApplication>
#include <QList>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

long long nowNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 15;
    const QString probe =
        QCoreApplication::applicationDirPath() + QStringLiteral("/shell_startup_probe");

    std::vector<double> millis;
    std::vector<double> cpuMillis;
    for (int run = 0; run < runs; ++run) {
        QTemporaryDir data;
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::SeparateChannels);
        const long long started = nowNs();
        process.start(probe, {});
        if (!process.waitForFinished(30000) || process.exitCode() != 0) {
            std::fprintf(stderr, "probe failed: %s\n", process.readAllStandardError().constData());
            return 1;
        }
        const QList<QByteArray> figures = process.readAllStandardOutput().trimmed().split(' ');
        if (figures.size() != 2) {
            std::fprintf(stderr, "probe printed no figures\n");
            return 1;
        }
        millis.push_back(double(figures[0].toLongLong() - started) / 1e6);
        cpuMillis.push_back(double(figures[1].toLongLong()) / 1e6);
        std::printf("run %2d: %7.1f ms (processor %6.1f ms)\n", run + 1, millis.back(),
                    cpuMillis.back());
    }
    for (std::vector<double> *series : {&millis, &cpuMillis})
        std::sort(series->begin(), series->end());
    std::printf(
        "process start to splash first paint: median %.1f ms, fastest %.1f ms, slowest %.1f ms; "
        "processor time median %.1f ms (%d runs)\n",
        millis[millis.size() / 2], millis.front(), millis.back(), cpuMillis[cpuMillis.size() / 2],
        runs);
    return 0;
}
