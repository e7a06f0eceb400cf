// SPDX-License-Identifier: Apache-2.0
// Finding catalogue files by request names without leaving the data directory.

#include "DataFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

namespace fs = std::filesystem;
using catalogue::findDataFile;
using catalogue::Lookup;

namespace {

// Builds a small directory tree on disk for each test and checks how names are resolved against
// it: found, missing or refused. The file outside the root and the two links in images are what
// separate a refusal from a plain miss. A last test, without the tree, checks the content type
// chosen from a file name.
class DataFiles : public ::testing::Test {
  protected:
    void SetUp() override
    {
        fs::remove_all(base_);
        fs::create_directories(root / "icons");
        fs::create_directories(root / "images" / "nested");
        write(root / "allModelInfo.json");
        write(root / "icons" / "Office Tools.json");
        write(root / "images" / "pets.png");
        write(base_ / "secret.txt");
        fs::create_symlink(base_ / "secret.txt", root / "images" / "escape.png");
        fs::create_symlink(root / "images" / "pets.png", root / "images" / "alias.png");
    }
    void TearDown() override { fs::remove_all(base_); }

    static void write(const fs::path &file) { std::ofstream(file) << "x"; }

    // The process id keeps parallel test processes apart, and root below is initialised from this
    // member, so this one has to be declared first.
    const fs::path base_ =
        fs::temp_directory_path() / ("catalogue-files-" + std::to_string(::getpid()));
    const fs::path root = base_ / "data";
};

TEST_F(DataFiles, findsPlainNames)
{
    EXPECT_EQ(findDataFile(root, "", "allModelInfo.json").lookup, Lookup::Found);
    EXPECT_EQ(findDataFile(root, "icons", "Office Tools", ".json").lookup, Lookup::Found);
    const auto found = findDataFile(root, "images", "pets.png");
    ASSERT_EQ(found.lookup, Lookup::Found);
    // The returned path is compared with the canonical one, since the temporary directory may
    // itself be reached through a link.
    EXPECT_EQ(found.path, fs::canonical(root / "images" / "pets.png"));
    EXPECT_EQ(findDataFile(root, "images", "alias.png").lookup, Lookup::Found);
}

TEST_F(DataFiles, missingFilesAndFoldersAreMissing)
{
    EXPECT_EQ(findDataFile(root, "images", "absent.png").lookup, Lookup::Missing);
    EXPECT_EQ(findDataFile(root, "images", "nested").lookup, Lookup::Missing);
    // The name exists only with .json appended, so leaving out the extension argument turns Found
    // into Missing.
    EXPECT_EQ(findDataFile(root, "icons", "Office Tools").lookup, Lookup::Missing);
}

TEST_F(DataFiles, namesThatCouldLeaveAreRefused)
{
    using namespace std::string_literals;
    // The s suffix keeps the byte after the NUL in the string. nested/../pets.png would end at an
    // existing file inside images and is still refused.
    for (const std::string &name :
         {""s, "."s, ".."s, "../allModelInfo.json"s, "../../secret.txt"s, "nested/../pets.png"s,
          "..\\secret.txt"s, ".hidden"s, "pets.png\0x"s, "a\nb"s}) {
        EXPECT_EQ(findDataFile(root, "images", name).lookup, Lookup::Refused) << name;
    }
}

TEST_F(DataFiles, aLinkPointingOutsideIsRefused)
{
    EXPECT_EQ(findDataFile(root, "images", "escape.png").lookup, Lookup::Refused);
}

TEST(ContentType, byExtension)
{
    EXPECT_EQ(catalogue::contentTypeFor("a/allModelInfo.json"), "application/json; charset=utf-8");
    EXPECT_EQ(catalogue::contentTypeFor("pets.PNG"), "image/png");
    EXPECT_EQ(catalogue::contentTypeFor("LICENSE"), "application/octet-stream");
}

} // namespace
