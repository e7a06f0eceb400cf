// SPDX-License-Identifier: Apache-2.0
#include "shell/UserFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Checks and reads a file named by the user through POSIX calls, and reports failures as a
// UserFileError. checkUserFile() judges the path alone, while readUserFile() opens the file first
// and judges the descriptor, so type and size belong to the file that is then read. Both apply the
// rules of errorForStat(). FileDescriptor closes the file whichever return is taken.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;

    int get() const { return fd_; }

  private:
    int fd_;
};

UserFileContent failure(UserFileError error, int code = 0)
{
    UserFileContent content;
    content.error = error;
    // Code 0 stands for an error without a system reason and leaves detail empty.
    if (code != 0)
        content.detail = QString::fromLocal8Bit(std::strerror(code));
    return content;
}

UserFileError errorForStat(const struct stat &info, qint64 maxBytes)
{
    // The type comes first, since st_size is no measure of what a device or FIFO would deliver.
    if (!S_ISREG(info.st_mode))
        return UserFileError::NotRegularFile;
    if (info.st_size > maxBytes)
        return UserFileError::TooLarge;
    return UserFileError::None;
}

} // namespace

UserFileError checkUserFile(const QString &path, qint64 maxBytes)
{
    struct stat info {};
    // ENOTDIR means that a leading part of the path is not a directory, so nothing can exist below
    // it.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? UserFileError::NotFound
                                                   : UserFileError::Unreadable;
    return errorForStat(info, maxBytes);
}

UserFileContent readUserFile(const QString &path, qint64 maxBytes)
{
    // O_NONBLOCK: a FIFO put in the file's place after any check must not
    // block the open; the descriptor's own type is checked right after.
    const FileDescriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        // Saved at once, because later calls may overwrite errno.
        const int code = errno;
        if (code == ENOENT || code == ENOTDIR)
            return failure(UserFileError::NotFound);
        return failure(UserFileError::Unreadable, code);
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return failure(UserFileError::Unreadable, errno);
    if (const UserFileError error = errorForStat(info, maxBytes); error != UserFileError::None)
        return failure(error);

    UserFileContent content;
    // The size is only a first guess; the loop below copes with a file that has grown or shrunk
    // since.
    content.bytes.resize(static_cast<qsizetype>(info.st_size));
    qsizetype filled = 0;
    // One byte beyond the size seen: a file that grows while it is read is
    // still held to the cap.
    while (true) {
        if (filled == content.bytes.size()) {
            // With maxBytes 100 and a file of 60 bytes, the full buffer grows from 60 to 101, the
            // next read returns 0 and the result is cut to 60. Had the file grown past the cap,
            // filled would reach 101 and the file would be refused as TooLarge.
            if (filled >= maxBytes + 1)
                break;
            content.bytes.resize(std::min<qint64>(maxBytes + 1, filled + 64 * 1024));
        }
        // The buffer has room at this point, so a result of 0 means the end of the file, not an
        // empty request.
        const ssize_t got =
            ::read(file.get(), content.bytes.data() + filled, content.bytes.size() - filled);
        if (got < 0) {
            // A signal interrupted the call before it read anything; the same read is tried again.
            if (errno == EINTR)
                continue;
            return failure(UserFileError::Unreadable, errno);
        }
        if (got == 0)
            break;
        filled += got;
    }
    if (filled > maxBytes)
        return failure(UserFileError::TooLarge);
    content.bytes.truncate(filled);
    return content;
}

QString userFileErrorMessage(const QString &path, const UserFileContent &content)
{
    switch (content.error) {
    case UserFileError::None:
        return {};
    case UserFileError::NotFound:
        return QStringLiteral("%1: no such file").arg(path);
    case UserFileError::NotRegularFile:
        return QStringLiteral("%1: not a regular file").arg(path);
    case UserFileError::TooLarge:
        return QStringLiteral("%1: the file is too large").arg(path);
    case UserFileError::Unreadable:
        break;
    }
    return QStringLiteral("%1: cannot be read (%2)").arg(path, content.detail);
}
