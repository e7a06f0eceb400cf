// SPDX-License-Identifier: Apache-2.0
#include "shell/KeyValueStore.h"

#include "shell/ShellLog.h"
#include "shell/UserFile.h"
#include "shell/WholeFileWrite.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonValue>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>

namespace {

// Keeps string settings in a JSON object in memory and copies each change to a file. The
// constructor loads the file, setString() changes the object and queues its full contents, and a
// pool with one thread writes them. A file that could not be used is renamed before a write takes
// its place. This pointer names the store that current() hands out: the first one opened with a
// path while no other is registered.
KeyValueStore *openStore = nullptr;

// A missing file and a broken one both give empty values; the flag tells them apart, since only a
// broken file has to be moved aside.
struct StoredValues {
    QJsonObject values;
    bool broken = false;
};

StoredValues brokenFile(const QString &filePath, const QString &why)
{
    qCWarning(lcShell).noquote() << "Error reading the settings file: " + filePath + ": " + why;
    return {{}, true};
}

StoredValues readStoredValues(const QString &filePath)
{
    if (filePath.isEmpty())
        return {};
    const UserFileContent content = readUserFile(filePath, KeyValueStore::kMaxFileBytes);
    switch (content.error) {
    case UserFileError::None:
        break;
    case UserFileError::NotFound:
        return {};
    case UserFileError::NotRegularFile:
        // A directory is no broken settings file to put aside: writing into
        // its place fails and is reported.
        if (QFileInfo(filePath).isDir())
            return {};
        return brokenFile(filePath, QStringLiteral("not a regular file"));
    case UserFileError::TooLarge:
        return brokenFile(filePath, QStringLiteral("larger than a settings file can be"));
    case UserFileError::Unreadable:
        return brokenFile(filePath, content.detail);
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(content.bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return brokenFile(filePath, error.errorString());
    if (!document.isObject())
        return brokenFile(filePath, QStringLiteral("not a JSON object"));
    return {document.object(), false};
}

// lstat() looks at the entry itself, so a link whose target is gone still counts as existing and
// its name is not taken.
bool exists(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// Whether the file was written; else why not.
bool writeAtomically(const QString &filePath, const QByteArray &bytes, QString &reason)
{
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    reason = writeFileWhole(filePath, bytes);
    return reason.isEmpty();
}

} // namespace

KeyValueStore::KeyValueStore(const QString &filePath) : filePath_(filePath)
{
    const StoredValues stored = readStoredValues(filePath);
    values_ = stored.values;
    openedBroken_ = stored.broken;
    brokenFileInPlace_ = stored.broken;
    // The single thread also lets brokenFileInPlace_ do without a lock: after construction only
    // the queued writes touch it.
    writer_.setMaxThreadCount(1);
    if (!openStore && !filePath.isEmpty())
        openStore = this;
}

KeyValueStore::~KeyValueStore()
{
    // Queued writes hold a pointer to this store, so they have to finish before its members are
    // destroyed.
    waitForWrites();
    if (openStore == this)
        openStore = nullptr;
}

std::optional<QString> KeyValueStore::string(const QString &key) const
{
    // A missing key gives an undefined value, which is no string either, so it ends as nullopt
    // just like a number or an object.
    const QJsonValue value = values_.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

void KeyValueStore::setString(const QString &key, const QString &value)
{
    values_.insert(key, value);
    writeInBackground();
}

void KeyValueStore::waitForWrites()
{
    writer_.waitForDone();
}

void KeyValueStore::writeInBackground()
{
    if (filePath_.isEmpty())
        return;
    // The bytes are made on the calling thread, so the writer never reads values_ while
    // setString() changes it.
    const QByteArray bytes = QJsonDocument(values_).toJson(QJsonDocument::Compact);
    writer_.start([this, bytes] {
        QString reason;
        // When the broken file cannot be moved, the write is skipped and the file stays untouched.
        // Its flag stays set, so the next change tries the move again.
        if (!keepBrokenFileAside(reason) || !writeAtomically(filePath_, bytes, reason))
            reportFailure(reason);
    });
}

bool KeyValueStore::keepBrokenFileAside(QString &reason)
{
    if (!brokenFileInPlace_)
        return true;
    const QString stem = filePath_ + QStringLiteral(".broken-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = stem;
    // Two moves within one second would get the same name, so a taken stem is followed by "-2",
    // then "-3", until a free name is found.
    for (int n = 2; exists(aside); ++n)
        aside = stem + QLatin1Char('-') + QString::number(n);
    // rename() moves a FIFO or a link itself; nothing of it is opened or copied.
    if (std::rename(QFile::encodeName(filePath_).constData(),
                    QFile::encodeName(aside).constData()) != 0 &&
        errno != ENOENT) {
        reason = QStringLiteral("cannot keep the broken file aside: ") +
                 QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    qCInfo(lcShell).noquote() << "The broken settings file is kept as " + aside;
    brokenFileInPlace_ = false;
    return true;
}

void KeyValueStore::reportFailure(const QString &reason)
{
    qCWarning(lcShell).noquote() << "Error writing the settings file " + filePath_ + ": " + reason;
    // exchange() returns the previous value, so only the first failure gets past this line; later
    // ones are just logged.
    if (writeFailed_.exchange(true))
        return;
    // This runs on the writer thread. The queued call emits the signal from the event loop of the
    // store's own thread.
    QMetaObject::invokeMethod(
        this, [this, reason] { emit writeFailed(reason); }, Qt::QueuedConnection);
}

QString KeyValueStore::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/settings.json");
}

KeyValueStore &KeyValueStore::current()
{
    // The fallback has an empty path, so it never registers as openStore and never writes. It
    // lives until the program ends, so values set on it can be read back by later calls.
    static KeyValueStore memoryOnly{QString()};
    return openStore ? *openStore : memoryOnly;
}
