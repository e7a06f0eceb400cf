// SPDX-License-Identifier: Apache-2.0
#include "printer_bridge/sdk_variable.h"

#include "printer_bridge/NativeLibrary.h"
#include "printer_bridge/PrintLog.h"
#include "printer_bridge/TextFieldController.h"

#include "zarvo_mac.h"

#include <type_traits>

namespace sdk_variable {
namespace {
// The signatures are those the library's header declares, so a change there
// cannot go unnoticed here.
using PrinterListCharFunction = decltype(&::PrinterListChar);
using PrinterListCharFreeFunction = decltype(&::PrinterListCharFree);
using SelectPrinterFunction = decltype(&::zarvo_select_printer);
using PrintRgbFunction = decltype(&::zarvo_print_rgb);
using SetLogHandlerFunction = decltype(&::zarvo_set_log_handler);
// sdk_variable.h spells this type out without including zarvo_mac.h. The two must stay identical,
// because the handler is passed to the library without conversion.
static_assert(std::is_same_v<LogHandler, zarvo_log_handler>);

// The application's integers cross the boundary as their low 32 bits.
int32_t low32(qint64 value)
{
    // The step through quint32 drops the upper half and keeps the bit pattern: 4294967297 becomes
    // 1, and -1 stays -1.
    return static_cast<int32_t>(static_cast<quint32>(value));
}
struct LogSink {
    LogHandler handler = nullptr;
    void *context = nullptr;
};

// Holds the handler asked for last, so one set before the library is open is kept until
// myLibrary() installs it.
LogSink &wantedLogSink()
{
    static LogSink sink;
    return sink;
}

// Null until myLibrary() has succeeded once. It lets setLogHandler see whether the library is open
// without opening it.
NativeLibrary *openedLibrary = nullptr;

void installLogSink(const NativeLibrary &library)
{
    const auto install =
        reinterpret_cast<SetLogHandlerFunction>(library.optionalSymbol("zarvo_set_log_handler"));
    if (install)
        install(wantedLogSink().handler, wantedLogSink().context);
}

void writeToQtLog(int32_t level, const char *message, void *)
{
    // Any level other than information is logged as a warning. The "%s" keeps percent signs in the
    // message from being read as a format.
    if (level == ZARVO_LOG_INFO)
        qCInfo(lcPrint, "%s", message);
    else
        qCWarning(lcPrint, "%s", message);
}
} // namespace

// A function-local static whose initialiser throws stays uninitialised, so a
// failed first use is retried at the next one.
NativeLibrary &myLibrary()
{
    static NativeLibrary library = [] {
        NativeLibrary opened(kLibraryFileName, foldersBesideProgram());
        // Installed before the library is handed out, so lines logged by the first printer call
        // already reach the handler.
        installLogSink(opened);
        return opened;
    }();
    openedLibrary = &library;
    return library;
}

void setLogHandler(LogHandler handler, void *context)
{
    // Stored first, since installLogSink reads the handler and context from there.
    wantedLogSink() = LogSink{handler, context};
    if (openedLibrary != nullptr)
        installLogSink(*openedLibrary);
}

void logToQt()
{
    setLogHandler(&writeToQtLog, nullptr);
}

char *printerListFunction()
{
    static const auto function = myLibrary().function<PrinterListCharFunction>("PrinterListChar");
    return function();
}

QString printerListText()
{
    char *text = printerListFunction();
    // The text is copied here, before the buffer is released below.
    const QString list = QString::fromUtf8(text);
    static const auto release = reinterpret_cast<PrinterListCharFreeFunction>(
        myLibrary().optionalSymbol("PrinterListCharFree"));
    if (release)
        release(text);
    return list;
}

int setPrinter(qint64 position, qint64 headWidthDots)
{
    static const auto function =
        myLibrary().function<SelectPrinterFunction>("zarvo_select_printer");
    return function(low32(position), low32(headWidthDots));
}

int sendByteList(const int32_t *pixels, qint64 height, qint64 width, qint64 speed, qint64 density,
                 qint64 contrast)
{
    static const auto function = myLibrary().function<PrintRgbFunction>("zarvo_print_rgb");
    return function(pixels, low32(height), low32(width), low32(speed), low32(density),
                    low32(contrast));
}

TextFieldController &lPrinterCopy()
{
    // One controller for the whole process, made at the first call and without a parent.
    static TextFieldController controller(QStringLiteral("1"));
    return controller;
}

TextFieldController &dPrinterCopy()
{
    static TextFieldController controller(QStringLiteral("1"));
    return controller;
}

} // namespace sdk_variable
