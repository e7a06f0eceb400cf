// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QByteArray>
#include <QString>

// Reading a file that the user named (a picture, a document, a label file).
// Only regular files are opened: a FIFO would block the caller, a device such
// as /dev/zero would never end. What is read is capped, so a file that grew
// absurdly large is refused instead of exhausting memory.
enum class UserFileError { None, NotFound, NotRegularFile, TooLarge, Unreadable };

struct UserFileContent {
    QByteArray bytes;
    UserFileError error = UserFileError::None;
    // The system's own words for Unreadable ("Permission denied"), else empty.
    QString detail;

    bool ok() const { return error == UserFileError::None; }
};

// Whether `path` names a regular file (links followed) of at most maxBytes,
// without opening it.
UserFileError checkUserFile(const QString &path, qint64 maxBytes);

// The whole content of the regular file at `path`, at most maxBytes.
UserFileContent readUserFile(const QString &path, qint64 maxBytes);

// English sentence for the command line and the debug log; the interface
// shows DTexts' texts instead (userFileErrorText in shell/UserFileTexts.h).
QString userFileErrorMessage(const QString &path, const UserFileContent &content);
