// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "printer_bridge/PrintRaster.h"
#include "shell/UserFile.h"

#include <QString>

#include <optional>

// Picture files are read whole; this is far above any real photograph (a
// 100-megapixel JPEG takes some tens of megabytes).
inline constexpr qint64 kMaxPictureFileBytes = 128 * 1024 * 1024;

// A picture file the user chose: its bytes, or why it cannot be printed.
struct PictureFile {
    UserFileContent content;               // why the file could not be read, if so
    std::optional<PictureProblem> problem; // why the bytes are not a printable picture
    bool ok() const { return content.ok() && !problem; }
};

// Reads the file at `path` (a regular file within kMaxPictureFileBytes only;
// a FIFO or a device is refused at once) and checks its picture header. Does
// file work: call it off the interface thread.
PictureFile readPictureFile(const QString &path);

// English sentence for the command line and the debug log, naming the path.
QString pictureFileErrorMessage(const QString &path, const PictureFile &picture);
