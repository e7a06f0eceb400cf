// SPDX-License-Identifier: Apache-2.0
#include "shell/WholeFileWrite.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Closes and removes the temporary file unless it was renamed into place.
class TemporaryFile {
  public:
    explicit TemporaryFile(const QByteArray &target) : path_(target + ".XXXXXX")
    {
        descriptor_ = ::mkstemp(path_.data());
    }
    ~TemporaryFile()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        if (!renamed_)
            ::unlink(path_.constData());
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    int descriptor() const { return descriptor_; }
    const QByteArray &path() const { return path_; }
    int close()
    {
        const int result = ::close(descriptor_);
        descriptor_ = -1;
        return result;
    }
    void markRenamed() { renamed_ = true; }

  private:
    QByteArray path_;
    int descriptor_ = -1;
    bool renamed_ = false;
};

} // namespace

QString writeFileWhole(const QString &path, const QByteArray &bytes)
{
    const QByteArray target = QFile::encodeName(path);
    TemporaryFile temporary(target);
    if (temporary.descriptor() < 0)
        return QStringLiteral("cannot create a file beside %1: %2").arg(path, systemReason(errno));
    struct stat existing {};
    const mode_t mode =
        ::stat(target.constData(), &existing) == 0 ? existing.st_mode & 07777 : 0644;
    if (::fchmod(temporary.descriptor(), mode) != 0)
        return QStringLiteral("cannot set the permissions of %1: %2")
            .arg(path, systemReason(errno));
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(temporary.descriptor(), data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return QStringLiteral("cannot write %1: %2")
                .arg(path, systemReason(errno ? errno : EIO));
        data += written;
        left -= written;
    }
    if (::fsync(temporary.descriptor()) != 0 || temporary.close() != 0)
        return QStringLiteral("cannot write %1: %2").arg(path, systemReason(errno));
    if (::rename(temporary.path().constData(), target.constData()) != 0)
        return QStringLiteral("cannot replace %1: %2").arg(path, systemReason(errno));
    temporary.markRenamed();
    return {};
}
