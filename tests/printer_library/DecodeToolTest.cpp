// SPDX-License-Identifier: Apache-2.0
// zarvo-decode as a program: its report, its picture and its exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PngReader.h"
#include "ProgramRun.h"
#include "TempDir.h"
#include "encoder/StreamFormat.h"
#include "zarvo_mac.h"

namespace {

// The arguments become part of a command line, so quoting is up to the caller; the last test puts
// its paths in quotes.
ProgramRun decode(const std::string &arguments)
{
    return runProgram(ZARVO_DECODE_PATH " " + arguments);
}

// Always writes job.bin, so a second call with the same directory replaces the first stream.
std::string saved(const TempDir &temp, const std::vector<uint8_t> &bytes)
{
    const std::string path = (temp.path() / "job.bin").string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
}

// The first row is black, white, black in single-dot codes. The second is one run, 80 02, where
// the second byte is the length less one: three white dots. Both rows must be equally wide for the
// stream to decode.
std::vector<uint8_t> twoRowStream()
{
    const auto header = zarvo::stream::header(0x05DC, 0x95);
    std::vector<uint8_t> stream(header.begin(), header.end());
    stream.insert(stream.end(),
                  {0x23, 0x3C, 0x01, 0x00, 0x01, 0x23, 0x3E, 0x23, 0x3C, 0x80, 0x02, 0x23, 0x3E});
    stream.insert(stream.end(), {0x40, 0x3E, 0x0D, 0x0A});
    return stream;
}

} // namespace

TEST(DecodeTool, ReportsAndDrawsAStream)
{
    TempDir temp;
    const std::string png = (temp.path() / "dots.png").string();
    const ProgramRun run = decode(saved(temp, twoRowStream()) + " --png " + png);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output,
              "speed value: 0x05DC (1500)\ndensity byte: 0x95\nrows: 2\nrow width: 3\n");
    GreyPicture picture;
    ASSERT_TRUE(readGreyPng(png, picture));
    EXPECT_EQ(picture.width, 3u);
    EXPECT_EQ(picture.height, 2u);
    // A black dot is drawn as grey 0 and a white one as 255, row by row from the top.
    EXPECT_EQ(picture.grey, (std::vector<uint8_t>{0, 255, 0, 255, 255, 255}));
}

TEST(DecodeTool, FailsWithTheOffsetOfAMalformedStream)
{
    TempDir temp;
    std::vector<uint8_t> stream = twoRowStream();
    // The header takes 55 bytes and the row start 23 3C two more, so offset 57 is the first run
    // code of row 0. The codes in use begin with 00, 01, 80 or 81.
    stream[57] = 0x7F;
    const std::string path = saved(temp, stream);
    const ProgramRun run = decode(path);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output,
              "zarvo-decode: " + path + ": offset 57: 0x7F is not a run code in row 0\n");

    EXPECT_NE(decode((temp.path() / "missing.bin").string()).exitCode, 0);
    // Exit status 2 stands for a wrong command line, here no path or two of them; a stream that
    // fails to decode gives 1.
    EXPECT_EQ(decode("").exitCode, 2);
    EXPECT_EQ(decode("a b").exitCode, 2);
}

TEST(DecodeTool, AStreamWithoutRowsHasNoPicture)
{
    TempDir temp;
    const auto header = zarvo::stream::header(0x0384, 0x60);
    std::vector<uint8_t> stream(header.begin(), header.end());
    stream.insert(stream.end(), {0x40, 0x3E, 0x0D, 0x0A});
    const std::string path = saved(temp, stream);
    // Header and trailer alone are a valid stream, so the report succeeds. Only the request for a
    // picture fails, as there are no dots to draw.
    EXPECT_EQ(decode(path).exitCode, 0);
    const ProgramRun run = decode(path + " --png " + (temp.path() / "none.png").string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("a picture of 0 x 0 dots cannot be drawn"), std::string::npos);
}

TEST(DecodeTool, RefusesWhatIsNotAStreamFileAtOnce)
{
    TempDir temp;
    // Opening a pipe for reading normally waits for a writer, and none comes here. The tool has to
    // refuse it without waiting, or this test would hang; /dev/zero in turn would never end.
    const std::string fifo = (temp.path() / "pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string large = (temp.path() / "large.bin").string();
    {
        // Creates an empty file, because resize_file needs one that exists.
        std::ofstream grow(large, std::ios::binary);
    }
    // One byte more than the limit, set by size alone without writing the data.
    std::filesystem::resize_file(large, std::uintmax_t{ZARVO_MAX_JOB_BYTES} + 1);
    struct Case {
        std::string path;
        const char *reason;
    };
    const Case cases[] = {
        {temp.path().string(), "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {fifo, "not a regular file"},
        {large, "larger than a print job can be (268435456 bytes)"},
    };
    for (const Case &c : cases) {
        const ProgramRun run = decode("'" + c.path + "'");
        EXPECT_EQ(run.exitCode, 1) << c.path;
        EXPECT_EQ(run.output, "zarvo-decode: cannot read " + c.path + ": " + c.reason + "\n");
    }
}
