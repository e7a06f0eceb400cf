// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/mount.h>

// A small file system of its own (tmpfs, mounted by a test running as root)
// that a test fills up to see writes fail for want of space. usable() is
// false where mounting is not allowed; such a test skips.
class FullDisk {
  public:
    explicit FullDisk(int kilobytes = 256)
    {
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        mounted_ = dir_.isValid() && ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(),
                                             "tmpfs", 0, options.constData()) == 0;
    }
    ~FullDisk()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool usable() const { return mounted_; }
    QString filePath(const QString &name) const { return dir_.filePath(name); }

    // Takes every byte that is left.
    void fill() const
    {
        QFile filler(dir_.filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        // The last partial block, byte by byte.
        while (filler.write("f", 1) == 1 && filler.flush()) {
        }
    }

  private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};
