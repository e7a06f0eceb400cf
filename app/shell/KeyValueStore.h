#pragma once

#include <QJsonObject>
#include <QString>
#include <QThreadPool>

#include <optional>

// The persistent key-value store: one JSON object in a file of the
// application data directory. The file is read once, when the store opens;
// a missing, unreadable or broken file counts as empty. Each change updates
// the values in memory at once and rewrites the file on a background thread
// (temporary file, then rename), so a crash never leaves a half-written
// file and the caller never waits for the disk.
//
// The application entry opens the one store of a run; tests open their own
// on a temporary file. current() is the open store, or a memory-only one
// when none is open, so code that reads a setting also works in unit tests.
class KeyValueStore {
public:
    // An empty path gives a memory-only store.
    explicit KeyValueStore(const QString &filePath);
    ~KeyValueStore();

    KeyValueStore(const KeyValueStore &) = delete;
    KeyValueStore &operator=(const KeyValueStore &) = delete;

    std::optional<QString> string(const QString &key) const;
    void setString(const QString &key, const QString &value);

    // Blocks until every change so far is on disk.
    void waitForWrites();

    QString filePath() const { return m_filePath; }

    // "<application data directory>/settings.json"
    static QString defaultFilePath();
    static KeyValueStore &current();

private:
    void writeInBackground();

    QString m_filePath;
    QJsonObject m_values;
    QThreadPool m_writer; // one thread: writes land in the order they were made
};
