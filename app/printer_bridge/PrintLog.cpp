// SPDX-License-Identifier: Apache-2.0
#include "printer_bridge/PrintLog.h"

// Defines the category that print messages are logged and filtered under.
Q_LOGGING_CATEGORY(lcPrint, "ovrinta.print")
