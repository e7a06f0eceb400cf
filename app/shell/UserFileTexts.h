// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "shell/UserFile.h"

#include <QString>

// What the interface says when a file the user chose cannot be read, in the
// current language; empty when the file was read.
QString userFileErrorText(const UserFileContent &content);
