// SPDX-License-Identifier: Apache-2.0
#include "support/PrintedLabel.h"

#include "label/LabelPrinterProvider.h"
#include "printer_bridge/PrinterSdkProvider.h"
#include "shell/AppStateRegistry.h"
#include "support/VirtualPrinterJobs.h"

#include <QByteArray>
#include <QFuture>
#include <QTest>

#include <optional>

// Takes the model through capture, conversion to bytes and printToSdk(), then decodes the job file
// that comes out. Each step needs the result of the one before.
QImage printedDots(LabelModel &model, int widthMm, int heightMm, const QString &jobFolder)
{
    LabelPrinterProvider printer(model);
    printer.labelWidth = widthMm;
    printer.labelHeight = heightMm;
    const std::optional<QImage> picture = printer.convertWidgetToImage(widthMm);
    if (!picture)
        return {};
    const std::optional<QByteArray> bytes = printer.convertImageToData(*picture);
    if (!bytes)
        return {};
    VirtualPrinterJobs jobs(jobFolder);
    // Jobs of earlier prints must go first, since the wait below takes a single file in the folder
    // as this print's job.
    jobs.clear();
    QFuture<void> printed =
        AppStateRegistry::current().get<PrinterSdkProvider>().printToSdk(*bytes, widthMm, heightMm);
    // qWaitFor() keeps the event loop running meanwhile.
    if (!QTest::qWaitFor([&] { return printed.isFinished() && jobs.files().size() == 1; }, 30000))
        return {};
    return VirtualPrinterJobs::decode(jobs.files().first()).dots;
}
