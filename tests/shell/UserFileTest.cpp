// SPDX-License-Identifier: Apache-2.0
#include "shell/UserFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// One path to judge. make is a plain function pointer, so the lambdas in the table can't capture
// anything and get the folder as their argument.
struct UserFileCase {
    const char *name;
    // Makes the path to read inside the folder.
    QString (*make)(const QDir &dir);
    // The cap is inclusive: with 5, five bytes pass and six are TooLarge.
    qint64 cap;
    UserFileError expected;
};

// Returns an empty path if the file can't be opened or is written short; the test asserts on that
// before it judges anything.
QString writeFile(const QDir &dir, const char *name, const QByteArray &bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

QString linkTo(const QDir &dir, const QString &target)
{
    const QString path = dir.filePath(QStringLiteral("link"));
    QFile::link(target, path);
    return path;
}

// Links are judged by what they lead to, so one to a plain file passes and one to a device
// doesn't. /dev/zero never ends yet reports a size of 0, so a check of the size alone would let it
// through.
const UserFileCase kCases[] = {
    {"regular file", [](const QDir &d) { return writeFile(d, "a.png", "12345"); }, 5,
     UserFileError::None},
    {"empty file", [](const QDir &d) { return writeFile(d, "e.png", {}); }, 5, UserFileError::None},
    {"over the cap", [](const QDir &d) { return writeFile(d, "b.png", "123456"); }, 5,
     UserFileError::TooLarge},
    {"missing", [](const QDir &d) { return d.filePath(QStringLiteral("none.png")); }, 5,
     UserFileError::NotFound},
    {"directory", [](const QDir &d) { return d.path(); }, 5, UserFileError::NotRegularFile},
    {"FIFO without a writer",
     [](const QDir &d) {
         // Opening a FIFO for reading normally blocks until a writer comes. Code that opens first
         // and asks for the type later would hang here instead of failing.
         const QString path = d.filePath(QStringLiteral("fifo"));
         ::mkfifo(QFile::encodeName(path).constData(), 0600);
         return path;
     },
     5, UserFileError::NotRegularFile},
    {"/dev/zero", [](const QDir &) { return QStringLiteral("/dev/zero"); }, 5,
     UserFileError::NotRegularFile},
    {"link to /dev/zero", [](const QDir &d) { return linkTo(d, QStringLiteral("/dev/zero")); }, 5,
     UserFileError::NotRegularFile},
    {"link to a file", [](const QDir &d) { return linkTo(d, writeFile(d, "c.png", "abc")); }, 5,
     UserFileError::None},
};

class UserFileTest : public testing::TestWithParam<UserFileCase> {};

TEST_P(UserFileTest, OpensOnlyRegularFilesWithinTheCap)
{
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const UserFileCase &c = GetParam();
    const QString path = c.make(QDir(dir.path()));
    ASSERT_FALSE(path.isEmpty());

    EXPECT_EQ(checkUserFile(path, c.cap), c.expected);
    // Checking and reading must come to the same verdict for the same path and cap.
    const UserFileContent content = readUserFile(path, c.cap);
    EXPECT_EQ(content.error, c.expected);
    // An empty file also gives empty bytes, so only the error tells success from refusal.
    if (c.expected == UserFileError::None) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(content.bytes, file.readAll());
    } else {
        EXPECT_TRUE(content.bytes.isEmpty());
        EXPECT_TRUE(userFileErrorMessage(path, content).startsWith(path));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, UserFileTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<UserFileCase> &testInfo) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names: "/dev/zero" becomes "_dev_zero". Names in the table must
                             // stay distinct after this. The cast is needed because isalnum() is
                             // undefined for negative char values.
                             std::string name = testInfo.param.name;
                             for (char &c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

} // namespace
