// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <optional>

// The persistent key-value store: one JSON object in a file of the
// application data directory. The file is read once, when the store opens,
// and only when it is a regular file of at most kMaxFileBytes; a missing file
// counts as empty. A file that is there but broken (not a JSON object, cut
// short, a FIFO, a link to a device, too large) also counts as empty, and
// before the first write it is kept aside as "<name>.broken-<time>", so the
// write never destroys what it held.
//
// Each change updates the values in memory at once and rewrites the file on a
// background thread (temporary file, then rename), so a crash never leaves a
// half-written file and the caller never waits for the disk. The first write
// that fails (a read-only folder, a directory in the file's place) is
// announced once by writeFailed, on the store's thread; the interface tells
// the user (shell/SettingsWriteWarning.h).
//
// The application entry opens the one store of a run; tests open their own
// on a temporary file. current() is the open store, or a memory-only one
// when none is open, so code that reads a setting also works in unit tests.
class KeyValueStore : public QObject {
    Q_OBJECT
  public:
    static constexpr qint64 kMaxFileBytes = 64 * 1024;

    // An empty path gives a memory-only store.
    explicit KeyValueStore(const QString &filePath);
    ~KeyValueStore() override;

    std::optional<QString> string(const QString &key) const;
    void setString(const QString &key, const QString &value);

    // Blocks until every change so far is on disk (or has failed).
    void waitForWrites();

    QString filePath() const { return filePath_; }
    // Whether the file was there but unusable when the store opened.
    bool openedBrokenFile() const { return openedBroken_; }
    // Whether a write has failed in this run.
    bool writeHasFailed() const { return writeFailed_; }

    // "<application data directory>/settings.json"
    static QString defaultFilePath();
    static KeyValueStore &current();

  signals:
    // The first failed write of the run: what the system said, for the log.
    void writeFailed(const QString &reason);

  private:
    void writeInBackground();
    // On the writer thread.
    bool keepBrokenFileAside(QString &reason);
    void reportFailure(const QString &reason);

    QString filePath_;
    QJsonObject values_;
    bool openedBroken_ = false;
    bool brokenFileInPlace_ = false; // writer thread only, once writing starts
    std::atomic<bool> writeFailed_{false};
    QThreadPool writer_; // one thread: writes land in the order they were made
};
