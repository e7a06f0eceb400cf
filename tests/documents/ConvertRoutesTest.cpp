// SPDX-License-Identifier: Apache-2.0
// The conversion service's handling of upload names: only a known extension
// is taken from them, never a path.

#include "ConvertRoutes.h"

#include <gtest/gtest.h>

TEST(ConvertibleExtension, TakesOnlyAKnownExtensionFromTheName)
{
    const std::pair<const char *, const char *> cases[] = {
        {"Letter.docx", "docx"},
        {"REPORT.XLSX", "xlsx"},
        {"../../etc/passwd.doc", "doc"},
        {"/abs/path/sheet.xls", "xls"},
        {"notes.odt", "odt"},
        {"picture.png", ""},
        {"document.pdf", ""},
        {"no-extension", ""},
        {"trailing.", ""},
        {"docx", ""},
    };
    for (const auto &[name, extension] : cases)
        EXPECT_EQ(convert::convertibleExtension(name), extension) << name;
}
