// SPDX-License-Identifier: Apache-2.0
// The library's one way to report: every message is a line of text with a
// level, handed to the handler a caller installed (zarvo_set_log_handler) or,
// by default, written to standard output (information) or standard error
// (problems) with its newline. Lines are given without the newline.
#pragma once

#include <sstream>
#include <string>

#include "zarvo_mac.h"

namespace zarvo {

enum class LogLevel : int32_t {
    info = ZARVO_LOG_INFO,
    problem = ZARVO_LOG_PROBLEM,
};

// Hands one line to the installed handler or to the default output. Never
// throws: a line that cannot be built is reported as far as possible.
void logLine(LogLevel level, const char *line) noexcept;

// printf-style lines.
[[gnu::format(printf, 1, 2)]] void logInfo(const char *format, ...) noexcept;
[[gnu::format(printf, 1, 2)]] void logProblem(const char *format, ...) noexcept;

// A line built with <<, handed over when the object goes:
//     LogStream(LogLevel::problem) << path << " could not be opened.";
class LogStream {
  public:
    explicit LogStream(LogLevel level) : level_(level) {}
    ~LogStream();
    LogStream(const LogStream &) = delete;
    LogStream &operator=(const LogStream &) = delete;

    template <typename Value> LogStream &operator<<(const Value &value)
    {
        text_ << value;
        return *this;
    }

  private:
    LogLevel level_;
    std::ostringstream text_;
};

void setLogHandler(zarvo_log_handler handler, void *context) noexcept;

} // namespace zarvo
