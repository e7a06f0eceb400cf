// SPDX-License-Identifier: Apache-2.0
#include "printer_bridge/PictureFile.h"

// Reads a picture file and checks its header before printing, keeping either failure in the result
// instead of throwing it, and words that result as one English line.
PictureFile readPictureFile(const QString &path)
{
    PictureFile picture;
    picture.content = readUserFile(path, kMaxPictureFileBytes);
    // Bytes that could not be read have no header to check.
    if (!picture.content.ok())
        return picture;
    try {
        print_raster::readHeader(picture.content.bytes);
    } catch (const ImageDecodeError &error) {
        picture.problem = error.problem();
    }
    return picture;
}

QString pictureFileErrorMessage(const QString &path, const PictureFile &picture)
{
    if (!picture.content.ok())
        return userFileErrorMessage(path, picture.content);
    if (picture.problem)
        return path + QStringLiteral(": ") +
               QString::fromStdString(pictureProblemMessage(*picture.problem));
    return {};
}
