// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QtGlobal>

// The longest text an element holds, far above what fits on any label; a
// longer text is refused where it comes in (the panel's box, a label file).
inline constexpr qsizetype kMaxTextLength = 10000;
