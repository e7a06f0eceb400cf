// SPDX-License-Identifier: Apache-2.0
#include "server/ServerLog.h"

// Defines the lcServer logging category under the name "ovrinta.server".
Q_LOGGING_CATEGORY(lcServer, "ovrinta.server")
