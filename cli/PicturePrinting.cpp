// SPDX-License-Identifier: Apache-2.0
#include "PicturePrinting.h"

#include "CliError.h"
#include "Commands.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The file lives only until the label is printed: the least compression
// (zlib level 1) saves most of the time of writing and reading it.
constexpr int kFastestPngQuality = 80;

} // namespace

int printLabelPicture(const QImage &picture, const QString &name, const QString &shownAs,
                      int widthMm, int heightMm, const QStringList &options)
{
    for (const QString &option : options) {
        if (option == QLatin1String("--width") || option == QLatin1String("--height"))
            throw CliError(CliError::Usage, "a label prints at its own size; " +
                                                option.toStdString() + " does not apply");
    }
    // The picture goes the way of every printed picture, as a PNG file named
    // after the label.
    QTemporaryDir folder;
    QString fileName = name;
    fileName.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    const QString path = folder.filePath(fileName.left(64) + QStringLiteral(".png"));
    if (!folder.isValid() || !picture.save(path, "PNG", kFastestPngQuality))
        throw CliError(CliError::Failure, "the drawn label cannot be written to a temporary file");
    return printImageCommand(QStringList{path, QStringLiteral("--width"), QString::number(widthMm),
                                         QStringLiteral("--height"), QString::number(heightMm)} +
                                 options,
                             shownAs);
}
