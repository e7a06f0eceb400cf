// SPDX-License-Identifier: Apache-2.0
#include "shell/CurrentLanguage.h"

#include <atomic>

namespace {
// Relaxed access is enough: the flag stands alone and no other data is published through it.
std::atomic<bool> chineseTexts{false};
} // namespace

namespace CurrentLanguage {

bool isChinese()
{
    return chineseTexts.load(std::memory_order_relaxed);
}

void setChinese(bool chinese)
{
    chineseTexts.store(chinese, std::memory_order_relaxed);
}

} // namespace CurrentLanguage
