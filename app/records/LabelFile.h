// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "records/MainContainerModelClass.h"
#include "records/WidgetContainerModelClass.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// A label file: one template as JSON, for other programs and scripts. It is
// the label's record map with its element record maps under "widgets":
// bytes (the thumbnail, icon pictures) as base64 text, the table lists as
// JSON arrays, and an image element's picture file embedded as base64 under
// "pictureData".
struct LabelFile {
    MainContainerModelClass label;
    QList<WidgetContainerModelClass> widgets;
};

// The largest label file that is read.
inline constexpr qint64 kMaxLabelFileBytes = 64 * 1024 * 1024;

// The JSON text of a label file. readPicture gives the bytes of an image
// element's picture file (nothing when it cannot be read: the path alone is
// written then).
QByteArray
labelFileJson(const LabelFile &file,
              const std::function<std::optional<QByteArray>(const QString &)> &readPicture);

// Reads a label file and checks every element as the label screen would
// load it. Embedded pictures are written into pictureDirectory (named by
// their content), and the image elements point there. Nothing, and a
// sentence saying why, for text that is not such a label; then no picture
// file is left behind that was not there before.
std::optional<LabelFile> readLabelFile(const QByteArray &json, const QString &pictureDirectory,
                                       QString &error);

// Whether a file name is one readLabelFile gives the pictures it writes.
bool isStoredPictureName(const QString &fileName);

// One record map in a label file's form (bytes as base64 text, the table
// lists as arrays), and back; for other places that carry a record as JSON.
RecordMap recordMapForFile(const RecordMap &map);
// False (and why) when a byte value is not base64 text.
bool recordMapFromFile(const RecordMap &map, RecordMap &out, QString &error);
