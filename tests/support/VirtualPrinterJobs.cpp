// SPDX-License-Identifier: Apache-2.0
#include "support/VirtualPrinterJobs.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

// Finds, removes and decodes job files in one folder. Both clear() and a caller of decode() go by
// the paths files() lists, in name order, so job-10.bin comes before job-2.bin. decode() depends
// on no folder state and takes one path.
QStringList VirtualPrinterJobs::files() const
{
    QStringList paths;
    for (const QString &name :
         dir_.entryList({QStringLiteral("job-*.bin")}, QDir::Files, QDir::Name))
        paths.append(dir_.filePath(name));
    return paths;
}

void VirtualPrinterJobs::clear() const
{
    for (const QString &path : files())
        QFile::remove(path);
}

VirtualPrinterJobs::Decoded VirtualPrinterJobs::decode(const QString &jobFile)
{
    // Removed with its contents on return; the QImage below has loaded the picture by then.
    QTemporaryDir scratch;
    const QString png = scratch.filePath(QStringLiteral("dots.png"));
    QProcess decoder;
    decoder.start(QStringLiteral(ZARVO_DECODE_PROGRAM), {jobFile, QStringLiteral("--png"), png});
    if (!decoder.waitForFinished(20000) || decoder.exitCode() != 0)
        return {};
    const QString report = QString::fromUtf8(decoder.readAllStandardOutput());
    auto number = [&report](const char *label) {
        const auto match =
            QRegularExpression(QStringLiteral("%1: (0x[0-9A-F]+|\\d+)").arg(QLatin1String(label)))
                .match(report);
        bool ok = false;
        // Base 0 goes by the prefix: "0x1F" gives 31 and "31" gives 31. A label absent from the
        // report captures nothing, fails to convert and gives -1.
        const int value = match.captured(1).toInt(&ok, 0);
        return ok ? value : -1;
    };
    return {number("speed value"), number("density byte"), number("rows"), number("row width"),
            QImage(png)};
}
