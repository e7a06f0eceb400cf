// SPDX-License-Identifier: Apache-2.0
#include "printer_bridge/NativeLibrary.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {
// Gives the text of a PrinterLibraryError, or an empty string when nothing was thrown, so a
// missing error fails the caller's search for its words. Any other exception passes through and
// fails the test.
std::string errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const PrinterLibraryError &error) {
        return error.what();
    }
    return {};
}

// A copy of the maths library under a name the system's search cannot find.
class PrivateLibraryCopy : public testing::Test {
  protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("ovrinta-native-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // When none of the candidates exists the source path is empty and copy_file throws, which
        // fails the test before its body runs.
        fs::copy_file(libm(), dir / fileName, fs::copy_options::overwrite_existing);
    }
    void TearDown() override { fs::remove_all(dir); }

    static fs::path libm()
    {
        for (const char *candidate : {"/lib/x86_64-linux-gnu/libm.so.6", "/usr/lib64/libm.so.6",
                                      "/lib64/libm.so.6", "/usr/lib/libm.so.6"})
            if (fs::exists(candidate))
                return candidate;
        return {};
    }

    const std::string fileName = "libovrinta-private-copy.so";
    fs::path dir;
};
} // namespace

TEST(NativeLibrary, MissingLibraryRaisesTheLoadersError)
{
    const std::string message =
        errorOf([] { NativeLibrary library("libovrinta-not-installed.so", {"/nonexistent"}); });
    EXPECT_NE(message.find("libovrinta-not-installed.so"), std::string::npos) << message;
    // This is the wording of the glibc loader, so the expectation is tied to it.
    EXPECT_NE(message.find("cannot open shared object file"), std::string::npos) << message;
}

TEST_F(PrivateLibraryCopy, IsFoundInAFallbackFolderAfterTheBareName)
{
    // The first folder does not exist, so the search has to go on to the second one.
    NativeLibrary library(fileName, {"/nonexistent", dir});
    // A looked-up symbol carries no type, so the signature given here must match the C function's.
    const auto cubeRoot = library.function<double (*)(double)>("cbrt");
    EXPECT_DOUBLE_EQ(cubeRoot(27.0), 3.0);
}

TEST_F(PrivateLibraryCopy, MissingExportRaisesWithItsName)
{
    // The library itself loads, which leaves the missing export as the only cause of an error.
    NativeLibrary library(fileName, {dir});
    const std::string message = errorOf([&] { library.symbol("sendByteListWithSettings"); });
    EXPECT_NE(message.find("sendByteListWithSettings"), std::string::npos) << message;
    EXPECT_NE(message.find("undefined symbol"), std::string::npos) << message;
}
