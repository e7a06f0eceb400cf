// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QFuture>
#include <QPromise>
#include <QStringList>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <type_traits>

// The one thread on which the application calls the printer library. The
// library is not reentrant, and a USB call may hold for seconds (a printer
// out of paper holds its write until the library's timeout, a device that
// does not answer holds its listing), so the interface thread hands every
// call here and continues from the future: calls run one at a time, in the
// order they were asked for.
namespace printer_thread {

QThreadPool &pool();

// Runs `call` on the printer thread. Whatever it throws fails the future
// with that same exception (a PrinterLibraryError stays one), so the print
// error map can tell it apart.
template <typename Call> QFuture<std::invoke_result_t<Call>> run(Call call)
{
    using Result = std::invoke_result_t<Call>;
    return QtConcurrent::run(&pool(), [call = std::move(call)](QPromise<Result> &promise) {
        try {
            if constexpr (std::is_void_v<Result>)
                call();
            else
                promise.addResult(call());
        } catch (...) {
            promise.setException(std::current_exception());
        }
    });
}

// The product ids of the attached devices, in the order of the library's
// listing (its list text split at ", "); a later selectPrinter counts
// positions in this listing.
QFuture<QStringList> attachedPrinters();

// Opens the device at `position` of the latest listing as the printer, with
// a head `headWidthDots` wide; the library's status (0 when it is open).
QFuture<int> selectPrinter(qint64 position, qint64 headWidthDots);

} // namespace printer_thread
