// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

#include <string>

// Text from elsewhere (the catalogue, file names) made safe to write to a
// terminal: control characters (C0, DEL, C1) and the bidirectional overrides
// are each replaced by U+FFFD, so a hostile text cannot move the cursor,
// clear the screen or reorder what is shown.
QString terminalSafe(const QString &text);
std::string terminalSafe(const std::string &utf8);
