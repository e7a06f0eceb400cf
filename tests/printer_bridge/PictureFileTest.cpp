// SPDX-License-Identifier: Apache-2.0
// Reading a picture file the user chose: only regular files within the cap,
// refused at once otherwise, and the picture's header checked.

#include "printer_bridge/PictureFile.h"

#include "support/EncodedPicture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <optional>
#include <string>

namespace {

// One path to read and what reading it should give. No row sets both a file error and a picture
// problem: the first means the file was refused, the second that its bytes were read but do not
// hold a whole picture.
struct PictureFileCase {
    // Also becomes the test's name once everything but letters and digits is dropped, so names
    // must still differ then: "/dev/zero" becomes "devzero".
    const char *name;
    // Makes the path to read inside the folder.
    QString (*make)(const QDir &dir);
    UserFileError fileError;
    std::optional<PictureProblem> problem;
    const char *message; // the end of the English message
};

// Returns an empty path on failure, which the test takes as a failed preparation. The file is
// closed on return, so callers may change its size afterwards.
QString writeFile(const QDir &dir, const char *name, const QByteArray &bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// The device and the FIFO are the paths that could hold a reader for ever: one never ends, the
// other waits for a writer. The cut PNG loses its last 20 bytes, more than its 12-byte end chunk,
// while its header stays whole.
const PictureFileCase cases[] = {
    {"a PNG", [](const QDir &dir) { return writeFile(dir, "label.png", whitePng(40, 30)); },
     UserFileError::None, std::nullopt, ""},
    {"/dev/zero", [](const QDir &) { return QStringLiteral("/dev/zero"); },
     UserFileError::NotRegularFile, std::nullopt, "/dev/zero: not a regular file"},
    {"a FIFO",
     [](const QDir &dir) {
         // Nobody opens the other end, so an ordinary blocking open for reading would never
         // return.
         const QString path = dir.filePath(QStringLiteral("fifo.png"));
         return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
     },
     UserFileError::NotRegularFile, std::nullopt, "fifo.png: not a regular file"},
    {"a folder",
     [](const QDir &dir) {
         return dir.mkdir(QStringLiteral("folder.png")) ? dir.filePath(QStringLiteral("folder.png"))
                                                        : QString();
     },
     UserFileError::NotRegularFile, std::nullopt, "folder.png: not a regular file"},
    {"a missing file", [](const QDir &dir) { return dir.filePath(QStringLiteral("none.png")); },
     UserFileError::NotFound, std::nullopt, "none.png: no such file"},
    {"a file over the cap",
     [](const QDir &dir) {
         // It begins as a proper small picture, so that only its size, one byte over the cap, can
         // be the reason for refusing it.
         const QString path = writeFile(dir, "huge.png", whitePng(4, 4));
         // Sparse: no disk is spent on it.
         return ::truncate(QFile::encodeName(path).constData(), kMaxPictureFileBytes + 1) == 0
                    ? path
                    : QString();
     },
     UserFileError::TooLarge, std::nullopt, "huge.png: the file is too large"},
    {"text", [](const QDir &dir) { return writeFile(dir, "notes.png", "shopping list"); },
     UserFileError::None, PictureProblem::NotAPicture, "notes.png: not a PNG or JPEG picture"},
    {"a cut PNG",
     [](const QDir &dir) { return writeFile(dir, "cut.png", whitePng(40, 30).chopped(20)); },
     UserFileError::None, PictureProblem::CutOff, "cut.png: the picture is cut off"},
};

class ReadPictureFile : public ::testing::TestWithParam<PictureFileCase> {};

} // namespace

TEST_P(ReadPictureFile, refusesAtOnceWhatCannotPrint)
{
    const PictureFileCase &c = GetParam();
    // A new folder for each case, removed with its contents when the test ends.
    QTemporaryDir dir;
    const QString path = c.make(QDir(dir.path()));
    // Stops here when the file could not be prepared, so that this is not mistaken for an error of
    // the reader.
    ASSERT_FALSE(path.isEmpty());
    const PictureFile picture = readPictureFile(path);
    EXPECT_EQ(picture.content.error, c.fileError);
    EXPECT_EQ(picture.problem.has_value(), c.problem.has_value());
    // Both are checked because a mismatch above does not end the test, and reading an empty
    // optional is undefined.
    if (picture.problem && c.problem) {
        EXPECT_EQ(int(*picture.problem), int(*c.problem));
    }
    EXPECT_EQ(picture.ok(), !c.problem && c.fileError == UserFileError::None);
    const QString message = pictureFileErrorMessage(path, picture);
    if (picture.ok()) {
        EXPECT_TRUE(message.isEmpty()) << message.toStdString();
    } else {
        // Only the end is compared, since the message starts with a folder whose name is different
        // on each run.
        EXPECT_TRUE(message.endsWith(QLatin1String(c.message))) << message.toStdString();
    }
    if (picture.ok()) {
        // Holds for the table's only readable picture, the 40×30 PNG. Another readable row would
        // need its own expected bytes.
        EXPECT_EQ(picture.content.bytes, whitePng(40, 30));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ReadPictureFile, ::testing::ValuesIn(cases),
                         [](const auto &testInfo) {
                             std::string name;
                             // Drops spaces and slashes, which GoogleTest does not accept in a
                             // test name.
                             for (const char c : std::string(testInfo.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });
