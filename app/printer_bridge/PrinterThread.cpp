// SPDX-License-Identifier: Apache-2.0
#include "printer_bridge/PrinterThread.h"

#include "printer_bridge/sdk_variable.h"

#include <QCoreApplication>

namespace printer_thread {

QThreadPool &pool()
{
    static QThreadPool pool;
    static const bool oneThread = [] {
        pool.setMaxThreadCount(1);
        pool.setExpiryTimeout(-1);
        // A call in progress when the application ends (a write holding
        // until its timeout, a printer being opened) finishes before the
        // application and the library's own state are torn down.
        qAddPostRoutine([] { printer_thread::pool().waitForDone(); });
        return true;
    }();
    Q_UNUSED(oneThread);
    return pool;
}

QFuture<QStringList> attachedPrinters()
{
    return run([] { return sdk_variable::printerListText().split(QStringLiteral(", ")); });
}

QFuture<int> selectPrinter(qint64 position, qint64 headWidthDots)
{
    return run([=] { return sdk_variable::setPrinter(position, headWidthDots); });
}

} // namespace printer_thread
