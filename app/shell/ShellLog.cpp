// SPDX-License-Identifier: Apache-2.0
#include "shell/ShellLog.h"

Q_LOGGING_CATEGORY(lcShell, "ovrinta.shell")
