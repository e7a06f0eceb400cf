#pragma once

#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>
#include <QTimer>

#include <optional>
#include <string>

// Runs the event loop until the future is done; empty when it succeeded,
// else the failure's text.
template <typename T> std::optional<std::string> awaitOutcome(QFuture<T> future)
{
    if (!future.isFinished()) {
        QEventLoop loop;
        QFutureWatcher<T> watcher;
        QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        watcher.setFuture(future);
        if (!future.isFinished())
            loop.exec();
    }
    if (!future.isFinished())
        return "still running after 20 s";
    try {
        future.waitForFinished();
    } catch (const std::exception &error) {
        return error.what();
    } catch (...) {
        return "a failure that is not a std::exception";
    }
    return std::nullopt;
}
