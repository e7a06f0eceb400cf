// SPDX-License-Identifier: Apache-2.0
// Writing a file whole: the new bytes or the old file, also on a full disk.
#include "shell/WholeFileWrite.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The marker keeps a file that can't be opened apart from an empty one.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(WholeFileWrite, WritesNewFilesAndReplacesOldOnesKeepingTheirPermissions)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("out.json"));
    // An empty string means success; otherwise the result is the text of the problem.
    EXPECT_EQ(writeFileWhole(path, "first"), QString());
    EXPECT_EQ(contentOf(path), "first");
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    // Set to something other than the 0644 of a new file, so that the second write shows whether
    // it keeps the mode or applies its default again.
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_EQ(writeFileWhole(path, "second"), QString());
    EXPECT_EQ(contentOf(path), "second");
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // No helper file may be left beside the target after either write.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.json")});
}

TEST(WholeFileWrite, AFullDiskLeavesTheOldFileAsItWasAndSaysSo)
{
    FullDisk disk;
    // Without a mounted disk there is nothing to fill, so the test is skipped rather than failed.
    if (!disk.usable())
        GTEST_SKIP() << "mounting a small file system needs root";
    const QString path = disk.filePath(QStringLiteral("settings.json"));
    const QByteArray old = R"({"languageCode": "zh"})";
    ASSERT_EQ(writeFileWhole(path, old), QString());
    // Filled only after the old version is in place; the next writes then have something to lose.
    disk.fill();
    const QString problem = writeFileWhole(path, QByteArray(64 * 1024, 'x'));
    EXPECT_TRUE(problem.contains(QStringLiteral("No space left on device")))
        << problem.toStdString();
    EXPECT_EQ(contentOf(path), old);
    // A small write that fits in a buffer but not on the disk fails too.
    EXPECT_FALSE(writeFileWhole(path, "{}").isEmpty());
    EXPECT_EQ(contentOf(path), old);
    // The failed writes must not leave a partial file behind either. The extra parentheses keep
    // the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("filler"), QStringLiteral("settings.json")}));
}
