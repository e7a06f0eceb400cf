// SPDX-License-Identifier: Apache-2.0
#pragma once

// Paragraph alignment of a text element (and of a table cell's lines).
enum class TextAlignment { Left, Center, Right, Justify };
