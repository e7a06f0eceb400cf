// SPDX-License-Identifier: Apache-2.0
#include "shell/WholeFileWrite.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Replaces a file in one step: the content goes to a temporary file beside the target, which is
// renamed over it once complete. The order is open(), write() as often as needed, then commit();
// they return an empty string on success and a message otherwise. Until commit() succeeds, the
// destructor removes the temporary file. writeFileWhole() runs the sequence for bytes held in
// memory.
QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

WholeFileWriter::WholeFileWriter(QString path) : path_(std::move(path)) {}

WholeFileWriter::~WholeFileWriter()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
    if (!committed_ && !temporary_.isEmpty())
        ::unlink(temporary_.constData());
}

QString WholeFileWriter::open()
{
    const QByteArray target = QFile::encodeName(path_);
    // rename() cannot cross file systems, hence the same directory. mkstemp() fills in the X's in
    // place, so temporary_ then holds the real name.
    temporary_ = target + ".XXXXXX";
    descriptor_ = ::mkstemp(temporary_.data());
    if (descriptor_ < 0) {
        const int error = errno;
        // No file was made, so the destructor must find no name to remove.
        temporary_.clear();
        return QStringLiteral("cannot create a file beside %1: %2").arg(path_, systemReason(error));
    }
    struct stat existing {};
    const mode_t mode =
        ::stat(target.constData(), &existing) == 0 ? existing.st_mode & 07777 : 0644;
    // mkstemp() creates the file for its owner only; this gives it the old file's permissions, or
    // 0644 for a new one.
    if (::fchmod(descriptor_, mode) != 0)
        return QStringLiteral("cannot set the permissions of %1: %2")
            .arg(path_, systemReason(errno));
    return {};
}

QString WholeFileWriter::write(const char *data, qsizetype size)
{
    if (descriptor_ < 0)
        return QStringLiteral("cannot write %1: it is not open").arg(path_);
    while (size > 0) {
        const ssize_t written = ::write(descriptor_, data, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        // A result of 0 sets no errno and could repeat forever, so it counts as an I/O error.
        if (written <= 0)
            return QStringLiteral("cannot write %1: %2")
                .arg(path_, systemReason(written < 0 ? errno : EIO));
        data += written;
        size -= written;
    }
    return {};
}

QString WholeFileWriter::commit()
{
    if (descriptor_ < 0)
        return QStringLiteral("cannot write %1: it is not open").arg(path_);
    // Flushed before the rename, so that the target's name does not come to stand for data that
    // never reached the disk.
    const bool synced = ::fsync(descriptor_) == 0;
    const int syncError = errno;
    const bool closed = ::close(descriptor_) == 0;
    // Reset even if close() failed, so that the destructor does not close the number again.
    descriptor_ = -1;
    if (!synced || !closed)
        return QStringLiteral("cannot write %1: %2")
            .arg(path_, systemReason(synced ? errno : syncError));
    if (::rename(temporary_.constData(), QFile::encodeName(path_).constData()) != 0)
        return QStringLiteral("cannot replace %1: %2").arg(path_, systemReason(errno));
    committed_ = true;
    return {};
}

QString writeFileWhole(const QString &path, const QByteArray &bytes)
{
    WholeFileWriter writer(path);
    QString problem = writer.open();
    if (problem.isEmpty())
        problem = writer.write(bytes);
    if (problem.isEmpty())
        problem = writer.commit();
    return problem;
}
