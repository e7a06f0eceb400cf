// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "printer_bridge/FutureWaiting.h"

#include <optional>
#include <string>

// Runs the event loop until the future is done; empty when it succeeded,
// else the failure's text.
template <typename T> std::optional<std::string> awaitOutcome(QFuture<T> future)
{
    if (!waitUntilFinished(future, std::chrono::seconds(20)))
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
