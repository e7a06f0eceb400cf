// SPDX-License-Identifier: Apache-2.0
// From the printer library's status to what the user reads: one mapping, in
// both languages, for every status the library returns.

#include "printer_bridge/PrintStatus.h"
#include "printer_bridge/PrintFailureToast.h"
#include "shell/DTexts.h"
#include "shell/LanguageProvider.h"

#include "zarvo_mac.h"

#include <gtest/gtest.h>

#include <string>

// Sends statuses through PrintStatusError and printFailureText and compares the result with the
// words a user reads in English and Chinese. The constructor takes the raw status, status() gives
// it back unchanged, and failure() reduces it to a kind that several statuses can share. The text
// function then picks the words for that kind from the DTexts it is handed, so one error object
// serves both languages.
TEST(PrintStatus, EveryStatusMapsToItsTextInBothLanguages)
{
    struct Case {
        int status;
        const char *english;
        const char *chinese;
    };
    // The bare -100 expects the same general text as the last group of named statuses.
    const Case cases[] = {
        {ZARVO_WRITE_NO_PRINTER, "No printer is open", "未打开打印机"},
        {ZARVO_SELECT_FAILED, "No printer is open", "未打开打印机"},
        {ZARVO_WRITE_DEVICE_GONE, "The printer is disconnected", "打印机已断开连接"},
        {ZARVO_WRITE_TIMEOUT, "Printing did not complete", "打印未完成"},
        {ZARVO_WRITE_STALLED, "Printing did not complete", "打印未完成"},
        {ZARVO_WRITE_FAILED, "Printing did not complete", "打印未完成"},
        {ZARVO_WRITE_NO_PIPE, "Printing failed", "打印失败"},
        {ZARVO_WRITE_BAD_BUFFER, "Printing failed", "打印失败"},
        {ZARVO_BAD_HEAD_WIDTH, "Printing failed", "打印失败"},
        {ZARVO_BAD_RASTER, "Printing failed", "打印失败"},
        {ZARVO_JOB_TOO_LARGE, "Printing failed", "打印失败"},
        {ZARVO_INTERNAL_ERROR, "Printing failed", "打印失败"},
        {-100, "Printing failed", "打印失败"},
    };
    const DTexts english(LanguageProvider::english);
    const DTexts chinese(LanguageProvider::chinese);
    for (const Case &c : cases) {
        const PrintStatusError error(c.status);
        EXPECT_EQ(error.status(), c.status);
        EXPECT_EQ(printFailureText(error.failure(), english), QString::fromUtf8(c.english))
            << c.status;
        EXPECT_EQ(printFailureText(error.failure(), chinese), QString::fromUtf8(c.chinese))
            << c.status;
        // The message keeps the number that the user's text drops, for example "(printer library
        // status -100)".
        EXPECT_NE(std::string(error.what())
                      .find("(printer library status " + std::to_string(c.status) + ")"),
                  std::string::npos)
            << error.what();
    }
}
