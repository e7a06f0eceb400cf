// SPDX-License-Identifier: Apache-2.0
#pragma once

// The language the interface's texts are in, for the texts table (DTexts.h):
// English until the run's LanguageProvider says otherwise; it sets this
// whenever its language is set or changed. Read from any thread.
namespace CurrentLanguage {
bool isChinese();
void setChinese(bool chinese);
} // namespace CurrentLanguage
