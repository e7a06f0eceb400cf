// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

#include <cstdint>

class NativeLibrary;
class TextFieldController;

// The application's bindings to the printer library, each made at its first
// use: the library is opened by file name, each export is looked up by its
// own name and kept for the rest of the process. A missing library or export
// raises PrinterLibraryError (printer_bridge/NativeLibrary.h) at that use, and
// again at the next use, so a library installed meanwhile is picked up.
// The library is not reentrant: the application calls it on its printer
// thread only (printer_bridge/PrinterThread.h); the command line, which has
// no window, may call it from its one thread.
namespace sdk_variable {

inline constexpr char kLibraryFileName[] = "libzarvo-mac.so";

NativeLibrary &myLibrary();

// Receives the library's log lines: level 0 information, 1 a problem, the
// text without its newline (zarvo_log_handler of zarvo_mac.h). It may be
// called on any thread that calls the library.
using LogHandler = void (*)(int32_t level, const char *message, void *context);

// Hands the library's log lines to `handler` from the moment the library is
// opened (at once when it is open already); null restores the library's own
// output. A library without a log export keeps writing its lines to standard
// output and standard error.
void setLogHandler(LogHandler handler, void *context);

// setLogHandler with a handler that writes to the Qt log, category
// "ovrinta.print": information with qCInfo, problems with qCWarning.
void logToQt();

// "PrinterListChar": the attached devices as NUL-terminated text of product
// ids. The buffer is new on every call and is not released here.
char *printerListFunction();

// The device list text of printerListFunction, decoded as UTF-8 up to its NUL.
// The library's buffer is released when it exports a function for that.
QString printerListText();

// "zarvo_select_printer": opens the device at `position` of the latest listing
// and makes `headWidthDots` the head width. Values are passed as their low 32
// bits. Returns the library's status: 0 (ZARVO_OK) or a ZARVO_ code of
// zarvo_mac.h.
int setPrinter(qint64 position, qint64 headWidthDots);

// "zarvo_print_rgb": encodes the RGB raster and writes it to the open printer.
// Height comes before width. Returns the library's status, as setPrinter.
int sendByteList(const int32_t *pixels, qint64 height, qint64 width, qint64 speed, qint64 density,
                 qint64 contrast);

// The copies fields for label printing and for image/PDF printing; both start
// with the text "1".
TextFieldController &lPrinterCopy();
TextFieldController &dPrinterCopy();

} // namespace sdk_variable
