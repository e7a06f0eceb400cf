// SPDX-License-Identifier: Apache-2.0
#include "documents/DocumentFiles.h"

#include <QDateTime>
#include <QDir>
#include <QStandardPaths>

namespace document_files {

// Builds the paths of the converted PDF and of new crops on directory(), which creates the folder
// on each call, so callers need not make it first.
QString directory()
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(path);
    return path;
}

QString convertedDocumentPath()
{
    return directory() + QStringLiteral("/myFile.pdf");
}

QString newCropPath()
{
    return directory() +
           QStringLiteral("/cropped_image_%1.png").arg(QDateTime::currentMSecsSinceEpoch());
}

} // namespace document_files
