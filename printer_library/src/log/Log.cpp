// SPDX-License-Identifier: Apache-2.0
#include "log/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

namespace zarvo {
namespace {

// Routes log lines to one process-wide sink: the installed handler with its context, or standard
// output and error when there is none. The printf-style functions format their text first and
// LogStream hands its text over on destruction; both end in logLine. A mutex guards the sink, but
// only while it is copied or replaced.
struct Sink {
    zarvo_log_handler handler = nullptr;
    void *context = nullptr;
};

std::mutex sinkMutex;
Sink installedSink;

Sink currentSink()
{
    const std::lock_guard lock(sinkMutex);
    // Returned by value so that the handler runs without the lock; a handler that logs or installs
    // another handler therefore does not deadlock.
    return installedSink;
}

// Where the library's lines went before handlers existed; the newline goes
// with the line so that lines of several threads do not interleave.
void writeDefault(LogLevel level, const char *line) noexcept
{
    std::FILE *stream = level == LogLevel::info ? stdout : stderr;
    ::flockfile(stream);
    std::fputs(line, stream);
    std::fputc('\n', stream);
    ::funlockfile(stream);
}

void logFormatted(LogLevel level, const char *format, std::va_list arguments) noexcept
{
    char small[512];
    std::va_list again;
    // The first vsnprintf uses up `arguments`, so a second pass needs its own copy, which each
    // path below must end.
    va_copy(again, arguments);
    const int length = std::vsnprintf(small, sizeof small, format, arguments);
    if (length < 0) {
        va_end(again);
        // A formatting error still reports something: the raw format string.
        logLine(level, format);
        return;
    }
    // The length excludes the terminator: 511 characters fit in the buffer, 512 go to the heap.
    if (static_cast<size_t>(length) < sizeof small) {
        va_end(again);
        logLine(level, small);
        return;
    }
    try {
        std::string large(static_cast<size_t>(length), '\0');
        std::vsnprintf(large.data(), large.size() + 1, format, again);
        va_end(again);
        logLine(level, large.c_str());
    } catch (...) {
        va_end(again);
        logLine(level, small); // cut short, but not lost
    }
}

} // namespace

void logLine(LogLevel level, const char *line) noexcept
{
    // A line already past this copy can still reach the old handler after it is replaced, so its
    // context must outlive such calls.
    const Sink sink = currentSink();
    if (sink.handler == nullptr) {
        writeDefault(level, line);
        return;
    }
    sink.handler(static_cast<int32_t>(level), line, sink.context);
}

void logInfo(const char *format, ...) noexcept
{
    std::va_list arguments;
    va_start(arguments, format);
    logFormatted(LogLevel::info, format, arguments);
    va_end(arguments);
}

void logProblem(const char *format, ...) noexcept
{
    std::va_list arguments;
    va_start(arguments, format);
    logFormatted(LogLevel::problem, format, arguments);
    va_end(arguments);
}

LogStream::~LogStream()
{
    try {
        logLine(level_, text_.str().c_str());
    } catch (...) {
        // Copying the text can throw, and an exception leaving a destructor would end the program.
        logLine(level_, "(a message of the printer library was lost: out of memory)");
    }
}

void setLogHandler(zarvo_log_handler handler, void *context) noexcept
{
    const std::lock_guard lock(sinkMutex);
    // Handler and context change together under the lock, so no line sees a mixed pair. A null
    // handler restores the default output.
    installedSink = Sink{handler, context};
}

} // namespace zarvo
