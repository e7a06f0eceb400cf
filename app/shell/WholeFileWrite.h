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
// Errors are English texts with the system's reason ("cannot write …: No
// space left on device"), for logs, the command line and the detail line of
// a toast; an empty text means success.
QString writeFileWhole(const QString &path, const QByteArray &bytes);

// The same for bytes that arrive in pieces (a download): open(), write() as
// often as needed, commit(). Without a successful commit() the old file stays
// and the temporary file is removed.
class WholeFileWriter {
  public:
    explicit WholeFileWriter(QString path);
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter &) = delete;
    WholeFileWriter &operator=(const WholeFileWriter &) = delete;

    QString open();
    QString write(const char *data, qsizetype size);
    QString write(const QByteArray &bytes) { return write(bytes.constData(), bytes.size()); }
    QString commit();

  private:
    QString path_;
    QByteArray temporary_;
    int descriptor_ = -1;
    bool committed_ = false;
};
