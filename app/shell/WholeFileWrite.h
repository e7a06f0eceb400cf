// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QByteArray>
#include <QString>

// Writes a file so that it holds either all the new bytes or, when anything
// fails, exactly what it held before: the bytes go to a temporary file beside
// it, are synced to the disk with every error checked, and the temporary file
// is renamed over the old one. A new file gets the permissions rw-r--r--, a
// replaced one keeps its own.
//
// QSaveFile is not used for this: Qt 6.4's commit() reports success when its
// buffered bytes could not be flushed (a full disk), after emptying the file.
//
// Returns an empty text on success, else what failed (with the system's
// reason), in English for logs and the command line.
QString writeFileWhole(const QString &path, const QByteArray &bytes);
